// The longest analysis of a table, both ways: the conditions and the rating
// analysis of every robustness table (the random tables of the tests), of
// the tables on which the minimiser once crept for minutes and of the
// tables whose account once went wrong. Goal: every
// table of up to 19 rows within 1 s by the minimiser's way (quillon-fit
// --minimiser); the direct way within a small part of that. Each iteration
// analyses every table once; the counter "longest s" is the slowest table's
// time and "longest table" its place (robustness seeds first, then the
// tables of bench_tables.h from kRobustnessTables + 1 on: the once endless,
// then the account tables).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis/rating/rating_analysis.h"
#include "analysis/run/analysis_run.h"
#include "bench/support/bench_tables.h"
#include "tests/robustness/random_table.h"

namespace quillon {
namespace {

// The seeds the robustness tests draw their tables from.
constexpr int kRobustnessTables = 150;

std::vector<CountTable> Tables() {
    std::vector<CountTable> tables;
    for (int seed = 1; seed <= kRobustnessTables; ++seed) tables.push_back(RandomTable(seed));
    for (const auto& rows : kOnceEndlessTables) tables.push_back(CountTableOf(rows));
    for (const auto& rows : kAccountTables) tables.push_back(CountTableOf(rows));
    return tables;
}

// Both analyses of one table, as quillon-fit --model both makes them.
void AnalyseBoth(const CountTable& table, FitWay way) {
    RunSettings settings;
    settings.equal = {nullptr, 1, way};
    settings.unequal = {nullptr, 1, way};
    const RunResult run = RunAnalysis(table, settings);
    benchmark::DoNotOptimize(run);
    if (run.error) return;
    benchmark::DoNotOptimize(AnalyseRating(run.data, settings.equal, settings.unequal));
}

void BM_LongestAnalysis(benchmark::State& state, FitWay way) {
    const std::vector<CountTable> tables = Tables();
    double longest = 0;
    std::size_t longestTable = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < tables.size(); ++k) {
            const auto start = std::chrono::steady_clock::now();
            AnalyseBoth(tables[k], way);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > longest) {
                longest = seconds;
                longestTable = k + 1;
            }
        }
    }
    state.counters["longest s"] = longest;
    state.counters["longest table"] = static_cast<double>(longestTable);
}

BENCHMARK_CAPTURE(BM_LongestAnalysis, Minimiser, FitWay::Minimiser)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LongestAnalysis, Direct, FitWay::Direct)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace quillon
