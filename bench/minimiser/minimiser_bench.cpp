// The two fits of a realistic 18-row table by MinimizeNoDiff, and the same
// objectives minimised by NLopt's PRAXIS (Brent's principal-axis method, in
// double) to the same accuracy, side by side. Counters: objective
// evaluations per fit and the minimum found.

#include <benchmark/benchmark.h>
#include <nlopt.h>

#include <array>
#include <vector>

#include "minimiser/minimize_no_diff.h"
#include "minimiser/quiet_host.h"
#include "model/likelihood.h"

namespace quillon {
namespace {

// The tolerances both callers of MinimizeNoDiff pass.
constexpr Real kTol = 1e-8L;
constexpr Real kEps = 1e-16L;
constexpr std::uint64_t kSeed = 20240611;

// Drawn from the binormal model with mu_s = 1.4, sigma_s = 1.3 and 50 to 200
// trials per row and kind: YES/Noise, NO/Noise, YES/Signal, NO/Signal.
constexpr std::array<std::array<int, 4>, 18> kTable{{
    {119, 13, 84, 4},  {139, 32, 131, 8}, {60, 18, 135, 8},  {128, 43, 94, 6},  {73, 23, 145, 8},
    {101, 66, 78, 4},  {70, 83, 113, 22}, {57, 52, 143, 29}, {86, 98, 157, 35}, {58, 126, 67, 26},
    {49, 110, 48, 19}, {28, 130, 92, 39}, {40, 135, 85, 54}, {24, 146, 63, 55}, {20, 112, 45, 32},
    {14, 130, 53, 57}, {7, 110, 30, 43},  {4, 175, 50, 83},
}};

FitData TableData() {
    FitData data;
    const int rows = static_cast<int>(kTable.size());
    data.Resize(rows + 1);
    data.NData = rows;
    for (int i = 1; i <= rows; ++i) {
        data.YesNoise[i] = kTable[i - 1][0];
        data.NoNoise[i] = kTable[i - 1][1];
        data.YesSignal[i] = kTable[i - 1][2];
        data.NoSignal[i] = kTable[i - 1][3];
    }
    return data;
}

// The analysis run's start vectors: mu_s = 1, (t = 1,) every criterion 0.5.
RealVector StartVector(int n, int leadingOnes) {
    RealVector x;
    for (int i = 1; i <= n; ++i) x[i] = i <= leadingOnes ? 1.0L : 0.5L;
    return x;
}

struct Variant {
    int n;
    int leadingOnes;
};
Variant EqualVariant(const FitData& d) { return {d.NData + kEqualCriteriaOffset, 1}; }
Variant UnequalVariant(const FitData& d) { return {d.NData + kUnequalCriteriaOffset, 2}; }

template <class Objective>
Real FitNoDiff(const Objective& objective, Variant v, MinimizeSummary& summary) {
    RealVector x = StartVector(v.n, v.leadingOnes);
    QuietHost host;
    summary = MinimizeNoDiff(ObjectiveFn::bind(objective), v.n, x, {.tol = kTol, .eps = kEps}, host, kSeed);
    return objective(x, v.n);
}

template <class Objective>
void RunNoDiff(benchmark::State& state, Variant (*variant)(const FitData&)) {
    const FitData data = TableData();
    const Objective objective{&data};
    MinimizeSummary summary;
    Real minimum = 0;
    for (auto _ : state) minimum = FitNoDiff(objective, variant(data), summary);
    state.counters["evaluations"] = static_cast<double>(summary.evaluations);
    state.counters["outer"] = summary.outerIterations;
    state.counters["minimum"] = static_cast<double>(minimum);
}

void BM_NoDiffEqual(benchmark::State& state) { RunNoDiff<NegLogLikEqualFn>(state, EqualVariant); }
void BM_NoDiffUnequal(benchmark::State& state) { RunNoDiff<NegLogLikUnequalFn>(state, UnequalVariant); }

// The analysis run's pair of fits, the figure the 0.45 s target is about.
void BM_NoDiffBothFits(benchmark::State& state) {
    const FitData data = TableData();
    const NegLogLikEqualFn equal{&data};
    const NegLogLikUnequalFn unequal{&data};
    MinimizeSummary first;
    MinimizeSummary second;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitNoDiff(equal, EqualVariant(data), first));
        benchmark::DoNotOptimize(FitNoDiff(unequal, UnequalVariant(data), second));
    }
    state.counters["evaluations"] = static_cast<double>(first.evaluations + second.evaluations);
}

// PRAXIS works in double; each call converts the point into a RealVector and
// evaluates the same extended-precision objective.
template <class Objective>
struct PraxisProblem {
    const Objective* objective;
    int n;
    std::uint64_t evaluations = 0;

    static double Evaluate(unsigned count, const double* x, double*, void* self) {
        auto& problem = *static_cast<PraxisProblem*>(self);
        RealVector point;
        for (unsigned i = 0; i < count; ++i) point[static_cast<int>(i) + 1] = x[i];
        ++problem.evaluations;
        return static_cast<double>((*problem.objective)(point, problem.n));
    }
};

// PRAXIS draws random numbers too; seeding them makes its runs repeat.
template <class Objective>
void RunPraxis(benchmark::State& state, Variant v) {
    const FitData data = TableData();
    const Objective objective{&data};
    std::uint64_t evaluations = 0;
    double minimum = 0;
    for (auto _ : state) {
        nlopt_srand(kSeed);
        PraxisProblem<Objective> problem{&objective, v.n};
        nlopt_opt opt = nlopt_create(NLOPT_LN_PRAXIS, static_cast<unsigned>(v.n));
        nlopt_set_min_objective(opt, &PraxisProblem<Objective>::Evaluate, &problem);
        nlopt_set_xtol_rel(opt, static_cast<double>(kTol));
        nlopt_set_ftol_rel(opt, static_cast<double>(kEps));
        const RealVector start = StartVector(v.n, v.leadingOnes);
        std::vector<double> x(static_cast<std::size_t>(v.n));
        for (int i = 1; i <= v.n; ++i) x[static_cast<std::size_t>(i - 1)] = static_cast<double>(start[i]);
        if (nlopt_optimize(opt, x.data(), &minimum) < 0) state.SkipWithError("PRAXIS failed");
        nlopt_destroy(opt);
        evaluations = problem.evaluations;
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["minimum"] = minimum;
    // How far PRAXIS's minimum lies above MinimizeNoDiff's (negative: below).
    MinimizeSummary unused;
    state.counters["above_nodiff"] = minimum - static_cast<double>(FitNoDiff(objective, v, unused));
}

void BM_PraxisEqual(benchmark::State& state) { RunPraxis<NegLogLikEqualFn>(state, EqualVariant(TableData())); }
void BM_PraxisUnequal(benchmark::State& state) {
    RunPraxis<NegLogLikUnequalFn>(state, UnequalVariant(TableData()));
}

BENCHMARK(BM_NoDiffEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoDiffUnequal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoDiffBothFits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PraxisEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PraxisUnequal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
