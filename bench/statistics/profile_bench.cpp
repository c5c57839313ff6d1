// The 95 % profile-likelihood intervals of every estimate of both models of
// an 18-row table, found as part of each model's assessment (the rest of
// which costs a few hundred microseconds): the goal is under 50 ms for the
// two models together.

#include <benchmark/benchmark.h>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/run/deviate_start.h"
#include "analysis/statistics/model_statistics.h"
#include "bench/support/bench_tables.h"

namespace quillon {
namespace {

void ProfileIntervalsOfBothModels(benchmark::State& state) {
    const FitData data = DataOf(kEighteenRows);
    const YesNoObjective equal(data, BinormalVariant::Equal);
    const YesNoObjective unequal(data, BinormalVariant::Unequal);
    const auto maximum = [&data](const YesNoObjective& objective, BinormalVariant variant) {
        return PolishMaximum(objective, TrustRegionSearch(objective, DeviateStart(data, variant)).x);
    };
    const PolishResult equalFit = maximum(equal, BinormalVariant::Equal);
    const PolishResult unequalFit = maximum(unequal, BinormalVariant::Unequal);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AssessFit(equal, equalFit));
        benchmark::DoNotOptimize(AssessFit(unequal, unequalFit));
    }
    state.counters["polished"] = equalFit.polished() && unequalFit.polished() ? 1 : 0;
}

BENCHMARK(ProfileIntervalsOfBothModels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
