#include "analysis/probability/binormal_curve.h"

#include <algorithm>
#include <functional>

#include "model/normal.h"

namespace quillon {

namespace {

// Beyond 8 standard deviations Φ differs from 0 or 1 by less than 1e-15,
// far below a pixel.
constexpr Real kReach = 8.0L;
// Criteria per distribution: a step of 0.04 deviations moves the curve by
// well under a pixel on a picture of a thousand pixels.
constexpr int kSteps = 400;

void AddSpread(std::vector<Real>& lambdas, Real centre, Real deviation) {
    for (int k = 0; k <= kSteps; ++k) {
        // Formed as a whole multiple of the span so that the middle step
        // lands on the centre exactly.
        lambdas.push_back(centre + deviation * (2.0L * kReach * k / kSteps - kReach));
    }
}

}  // namespace

RatePair CurveAt(const BinormalCurve& curve, Real lambda) {
    return {1.0L - NormalCdf(lambda), 1.0L - NormalCdf((lambda - curve.muS) / curve.sigmaS)};
}

std::vector<RatePair> TraceCurve(const BinormalCurve& curve) {
    std::vector<Real> lambdas;
    AddSpread(lambdas, 0.0L, 1.0L);
    AddSpread(lambdas, curve.muS, curve.sigmaS);
    std::sort(lambdas.begin(), lambdas.end(), std::greater<Real>());
    lambdas.erase(std::unique(lambdas.begin(), lambdas.end()), lambdas.end());

    std::vector<RatePair> points{{0.0L, 0.0L}};
    for (const Real lambda : lambdas) points.push_back(CurveAt(curve, lambda));
    points.push_back({1.0L, 1.0L});
    return points;
}

}  // namespace quillon
