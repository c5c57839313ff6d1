// The account that both ways end in: the way's maximum weighed against the
// best point on sigma_s's floor and the supremum as sigma_s grows. Its cost
// per fit is the direct way's time with the table's boundary facts less its
// time without them; it should stay under 2 ms. Tables: a realistic 18-row
// table, one whose floor lies above an interior maximum, one whose
// likelihood rises as sigma_s grows.

#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/maximum/maximum_route.h"
#include "analysis/run/deviate_start.h"
#include "analysis/run/model_fit.h"
#include "analysis/run/yes_no_facts.h"
#include "bench/support/bench_tables.h"

namespace quillon {
namespace {

const std::vector<std::vector<int>> kFloorAboveInterior = {{155, 26, 64, 0}, {45, 96, 146, 1}, {13, 18, 32, 1}};
const std::vector<std::vector<int>> kFlattening = {{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}};

enum class Boundary { Weighed, Left };

void DirectWay(benchmark::State& state, const std::vector<std::vector<int>>& rows, Boundary boundary) {
    const FitData data = DataOf(rows);
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    TableFacts facts = YesNoTableFacts(data, BinormalVariant::Unequal);
    if (boundary == Boundary::Left) {
        facts.sigmaGrowthInfimum.reset();
        facts.floorStart.reset();
    }
    const std::vector<RealVector> starts{DeviateStart(data, BinormalVariant::Unequal),
                                         StartVector(BinormalVariant::Unequal, data.NData)};
    ReachedMaximum reached;
    for (auto _ : state) {
        reached = ReachMaximumDirectly(objective, starts, facts);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["kind"] = static_cast<double>(reached.kind);
    state.counters["-log L"] = static_cast<double>(reached.polish.value);
}

BENCHMARK_CAPTURE(DirectWay, EighteenRowsWeighed, kEighteenRows, Boundary::Weighed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DirectWay, EighteenRowsLeft, kEighteenRows, Boundary::Left)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DirectWay, FloorAboveInteriorWeighed, kFloorAboveInterior, Boundary::Weighed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DirectWay, FloorAboveInteriorLeft, kFloorAboveInterior, Boundary::Left)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DirectWay, FlatteningWeighed, kFlattening, Boundary::Weighed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DirectWay, FlatteningLeft, kFlattening, Boundary::Left)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
