#include "analysis/probability/probability_roc.h"

#include "analysis/probability/wilson_interval.h"

namespace quillon {

namespace {

// The interval first: it refuses a kind of trial without trials before
// the rate divides by zero.
RateWithInterval RateOf(Real yes, Real no) {
    const Interval ci95 = WilsonInterval(yes, yes + no);
    return {yes / (yes + no), ci95};
}

BinormalCurve CurveOf(const ModelStatistics& statistics) {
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
