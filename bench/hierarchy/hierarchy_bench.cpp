// The hierarchical fit of a whole study on one core: the unequal-variance
// model (the Laplace search, then the quadrature's) with its standard
// errors, for 48 participants × 5 conditions × 4 rows and 200 × 3 × 6, 100
// trials per group. The goal is under 2 s each.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "analysis/hierarchy/hierarchical_fit.h"
#include "bench/hierarchy/drawn_hierarchy.h"

namespace quillon {
namespace {

constexpr std::uint64_t kSeed = 27;

void FitStudy(benchmark::State& state, int participants, int conditions, int rows, int points) {
    DrawnDesign design;
    design.participants = participants;
    design.conditions = conditions;
    design.rows = rows;
    design.trials = 100;
    for (int c = 0; c < conditions; ++c) {
        design.beta.push_back(1.0L + 0.1L * c);
        design.gamma.push_back(0.15L);
    }
    std::mt19937_64 random(kSeed);
    const PreparedStudy study = PrepareStudy(DrawHierarchy(design, random));
    HierarchyModel model;
    HierarchicalFit fit;
    for (auto _ : state) {
        fit = FitHierarchicalModel(study, conditions, model, {.points = points, .jobs = 1});
        benchmark::DoNotOptimize(fit);
    }
    state.counters["iterations"] = fit.iterations;
    state.counters["converged"] = fit.converged;
}

BENCHMARK_CAPTURE(FitStudy, p48_c5_r4_Laplace, 48, 5, 4, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitStudy, p48_c5_r4_points5, 48, 5, 4, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitStudy, p48_c5_r4_points15, 48, 5, 4, 15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitStudy, p200_c3_r6_Laplace, 200, 3, 6, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitStudy, p200_c3_r6_points5, 200, 3, 6, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitStudy, p200_c3_r6_points15, 200, 3, 6, 15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
