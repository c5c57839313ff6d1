#pragma once
// What the ROC in probability space shows: one point per table row with the
// 95 % Wilson score intervals of its two rates, and the fitted curve of each
// model.

#include <optional>
#include <vector>

#include "analysis/probability/binormal_curve.h"
#include "analysis/statistics/model_statistics.h"
#include "analysis/statistics/run_statistics.h"
#include "model/fit_data.h"

namespace quillon {

// A rate with its 95 % Wilson score interval.
struct RateWithInterval {
    Real rate = 0.0L;
    Interval ci95;
};

struct RocPoint {
    RateWithInterval falseAlarm;  // YES/Noise of the Noise trials
    RateWithInterval hit;         // YES/Signal of the Signal trials
};

struct ProbabilityRoc {
    std::vector<RocPoint> points;  // in table row order
    std::optional<BinormalCurve> equal;
    std::optional<BinormalCurve> unequal;
};

// The points of rows 1..NData of `data` (each row needs Noise and Signal
// trials; DomainError otherwise).
std::vector<RocPoint> RocPointsOf(const FitData& data);

// The points of `data` with the curves of both models at their estimates.
ProbabilityRoc MakeProbabilityRoc(const FitData& data, const RunStatistics& statistics);

}  // namespace quillon
