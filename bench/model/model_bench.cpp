// The objective carries the whole cost of a fit: compare the library's two
// evaluations of Φ per row with the literal four, on a table of the largest
// size the unequal-variance fit takes.

#include <benchmark/benchmark.h>

#include <cmath>

#include "model/fit_data.h"
#include "model/likelihood.h"
#include "model/normal.h"
#include "tests/model/four_evaluation_likelihood.h"
#include "toolkit/real_types.h"

namespace quillon {
namespace {

constexpr int kRows = 18;  // the most rows the unequal-variance vector holds

// A rating experiment with sigma_s about 1.3: criteria spread over
// -1.5..2.5, each row's counts drawn from the model's rates, 50 to 200 trials
// per kind.
struct Experiment {
    FitData data;
    RealVector x;

    Experiment() {
        const Real mu = 1.2L;
        const Real t = 1.14L;  // sigma_s = t² + 0.001 ≈ 1.3
        const Real sigma = UnequalSigma(t);
        data.Resize(kRows + 1);
        data.NData = kRows;
        x[1] = mu;
        x[2] = t;
        for (int i = 1; i <= kRows; ++i) {
            const Real lambda = -1.5L + 4.0L * (i - 1) / (kRows - 1);
            const Real noiseTrials = 50 + 150 * ((i * 7) % kRows) / (kRows - 1);
            const Real signalTrials = 50 + 150 * ((i * 11) % kRows) / (kRows - 1);
            data.NoNoise[i] = std::round(noiseTrials * NormalCdf(lambda));
            data.YesNoise[i] = noiseTrials - data.NoNoise[i];
            data.NoSignal[i] = std::round(signalTrials * NormalCdf((lambda - mu) / sigma));
            data.YesSignal[i] = signalTrials - data.NoSignal[i];
            // The fit's vector sits a little off the generating criteria.
            x[kUnequalCriteriaOffset + i] = lambda + 0.05L * ((i % 3) - 1);
        }
    }
};

void BM_NormalCdf(benchmark::State& state) {
    const Real x = static_cast<Real>(state.range(0)) / 100;
    for (auto _ : state) {
        Real v = x;
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(NormalCdf(v));
    }
    state.SetLabel("x = " + std::to_string(static_cast<double>(x)));
}
// Near the centre, in the shoulder, at the last point of the series and in
// the tail formula.
BENCHMARK(BM_NormalCdf)->Arg(-30)->Arg(150)->Arg(-400)->Arg(680)->Arg(-750);

void BM_NegLogLikUnequal_TwoEvaluationsPerRow(benchmark::State& state) {
    const Experiment e;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NegLogLikUnequal(e.data, e.x, kRows + 2));
    }
}
BENCHMARK(BM_NegLogLikUnequal_TwoEvaluationsPerRow);

void BM_NegLogLikUnequal_FourEvaluationsPerRow(benchmark::State& state) {
    const Experiment e;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::FourEvaluationNegLogLikUnequal(e.data, e.x));
    }
}
BENCHMARK(BM_NegLogLikUnequal_FourEvaluationsPerRow);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
