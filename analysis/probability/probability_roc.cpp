#include "analysis/probability/probability_roc.h"

#include <cmath>

#include "analysis/probability/wilson_interval.h"

namespace quillon {

namespace {

// The interval first: it refuses a kind of trial without trials before
// the rate divides by zero.
RateWithInterval RateOf(Real yes, Real no) {
    const Interval ci95 = WilsonInterval(yes, yes + no);
    return {yes / (yes + no), ci95};
}

// Where sigma_s grows without bound the statistics show the limits (mu_s and
// sigma_s infinite, the intercept a finite): the curve is drawn through a
// with this sigma_s, which moves no rate from the flat limit by more than
// 1e-8, far below a pixel.
constexpr Real kDrawnGrowingSigma = 1e9L;

BinormalCurve CurveOf(const ModelStatistics& statistics) {
    if (std::isinf(statistics.sigmaS.value)) return {statistics.a.value * kDrawnGrowingSigma, kDrawnGrowingSigma};
    return {statistics.muS.value, statistics.sigmaS.value};
}

}  // namespace

std::vector<RocPoint> RocPointsOf(const FitData& data) {
    std::vector<RocPoint> points;
    for (int i = 1; i <= data.NData; ++i) {
        points.push_back({RateOf(data.YesNoise.at(i), data.NoNoise.at(i)),
                          RateOf(data.YesSignal.at(i), data.NoSignal.at(i))});
    }
    return points;
}

ProbabilityRoc MakeProbabilityRoc(const FitData& data, const RunStatistics& statistics) {
    return {RocPointsOf(data), CurveOf(statistics.equal.statistics), CurveOf(statistics.unequal.statistics)};
}

}  // namespace quillon
