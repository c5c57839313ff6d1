// The other way to the maximum, where the minimiser fails: trust-region
// Newton steps from the rows' deviates, then the polish. Its cost per fit
// should stay well under 10 ms. Tables: the four rows on which the
// minimiser overflows, a realistic 18-row table, one row of extreme counts.

#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/maximum/newton_polish.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/run/deviate_start.h"
#include "analysis/run/model_fit.h"
#include "bench/support/bench_tables.h"

namespace quillon {
namespace {

const std::vector<std::vector<int>> kExtremeCounts = {{2147483647, 80, 60, 40}};

void OtherWay(benchmark::State& state, const std::vector<std::vector<int>>& rows, BinormalVariant variant) {
    const FitData data = DataOf(rows);
    const YesNoObjective objective(data, variant);
    const RealVector start = DeviateStart(data, variant);
    PolishResult polish;
    for (auto _ : state) {
        polish = PolishMaximum(objective, TrustRegionSearch(objective, start).x);
        benchmark::DoNotOptimize(polish);
    }
    state.counters["polished"] = polish.polished() ? 1 : 0;
    state.counters["-log L"] = static_cast<double>(polish.value);
}

BENCHMARK_CAPTURE(OtherWay, OverflowTableUnequal, kOverflowTable, BinormalVariant::Unequal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OtherWay, EighteenRowsEqual, kEighteenRows, BinormalVariant::Equal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OtherWay, EighteenRowsUnequal, kEighteenRows, BinormalVariant::Unequal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OtherWay, ExtremeCountsEqual, kExtremeCounts, BinormalVariant::Equal)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
