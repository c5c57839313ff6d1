// The joint fits of one participant: three conditions of six rows each,
// every table's own fit by the direct way, then the shared maxima, the tests
// and the differences' profile intervals. A study of 200 participants makes
// 200 of these, so one should stay well under 25 ms (5 s on two cores).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/study/study_comparison.h"
#include "bench/study/drawn_study.h"

namespace quillon {
namespace {

constexpr std::uint64_t kSeed = 27;

void CompareThreeConditions(benchmark::State& state, Real sigmaS) {
    std::mt19937_64 random(kSeed);
    const std::vector<StudyTable> tables = DrawParticipant({1.0L, 1.0L, 1.3L}, sigmaS, random);
    CompareSettings settings;
    settings.way = FitWay::Direct;
    StudyComparison comparison;
    for (auto _ : state) {
        comparison = CompareConditions(tables, settings);
        benchmark::DoNotOptimize(comparison);
    }
    state.counters["tests"] = static_cast<double>(comparison.tests.size());
}

BENCHMARK_CAPTURE(CompareThreeConditions, EqualVariance, 1.0L)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareThreeConditions, UnequalVariance, 1.2L)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
