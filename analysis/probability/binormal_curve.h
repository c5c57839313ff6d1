#pragma once
// The ROC of the binormal model in probability space. Noise is N(0, 1) and
// signal N(mu_s, sigma_s²); a criterion lambda gives the false-alarm rate
// f = 1 - Φ(lambda) and the hit rate h = 1 - Φ((lambda - mu_s) / sigma_s).

#include <vector>

#include "toolkit/real.h"

namespace quillon {

struct BinormalCurve {
    Real muS = 0.0L;
    Real sigmaS = 1.0L;
};

// A point in probability space: false-alarm rate and hit rate.
struct RatePair {
    Real falseAlarm = 0.0L;
    Real hit = 0.0L;
};

RatePair CurveAt(const BinormalCurve& curve, Real lambda);

// The curve from (0, 0) to (1, 1) as a polyline, lambda falling: criteria
// spread evenly over ±8 noise deviations and, as densely, over ±8 signal
// deviations, so that a narrow signal distribution keeps its bend. lambda = 0
// (f = 1/2) is always among them.
std::vector<RatePair> TraceCurve(const BinormalCurve& curve);

}  // namespace quillon
