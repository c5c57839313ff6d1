// The entry's fit of one small table, as Python's quillon.fit asks for it
// (both fits at once, the direct way): the C++ time that
// bench/python/fit_overhead.py takes from the Python call's to give the
// package's overhead.

#include <benchmark/benchmark.h>

#include "api/table_fit.h"

namespace quillon::api {
namespace {

// Six rows of an ordinary yes/no experiment.
const CountTable kSixRows = {{"49", "11", "63", "5"},  {"38", "24", "60", "2"}, {"47", "23", "90", "9"},
                             {"25", "15", "54", "6"},  {"45", "27", "70", "6"}, {"30", "40", "66", "12"}};

void BM_FitTableOfSixRows(benchmark::State& state) {
    TableSettings settings;
    SeedFits(settings, 1);
    for (auto _ : state) benchmark::DoNotOptimize(FitTable(kSixRows, settings));
}
BENCHMARK(BM_FitTableOfSixRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon::api

BENCHMARK_MAIN();
