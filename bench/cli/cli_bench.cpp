// The whole quillon-fit process on the 18-row example, by wall time (goal:
// under 0.3 s, by either way), the analysis run inside it with the two fits in order or at
// the same time, and the polish and statistics after the fits.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/run/analysis_run.h"
#include "bench/cli/quillon_fit_process.h"
#include "countfile/count_file.h"

namespace {

const std::string kExample = QUILLON_EXAMPLE_FILE;

void BM_WholeProcess(benchmark::State& state, std::vector<std::string> options) {
    options.push_back(kExample);
    for (auto _ : state) {
        if (quillon::bench::RunQuillonFit(options).exitStatus != 0) state.SkipWithError("quillon-fit failed");
    }
}
BENCHMARK_CAPTURE(BM_WholeProcess, Reports, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeProcess, ReportsByTheMinimiser, std::vector<std::string>{"--minimiser", "--seed", "1"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeProcess, Json, std::vector<std::string>{"--json", "--seed", "1"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeProcess, Stats, std::vector<std::string>{"--stats", "--seed", "1"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeProcess, PngPlot,
                  std::vector<std::string>{"--seed", "1", "--plot", "/tmp/quillon-bench-cli.png"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnalysisRun(benchmark::State& state, quillon::FitSchedule schedule) {
    const quillon::CountTable table = quillon::LoadCountFile(kExample).rows;
    quillon::RunSettings settings;
    settings.equal.seed = 1;
    settings.unequal.seed = 2;
    settings.schedule = schedule;
    for (auto _ : state) {
        const quillon::RunResult result = quillon::RunAnalysis(table, settings);
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result.unequal->negLogLik);
    }
}
BENCHMARK_CAPTURE(BM_AnalysisRun, InOrder, quillon::FitSchedule::InOrder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_AnalysisRun, Concurrent, quillon::FitSchedule::Concurrent)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the run adds after its minimisations: both fits polished from points a
// little short of their maxima (as the minimiser leaves them), then assessed.
void BM_PolishAndAssess(benchmark::State& state) {
    quillon::RunSettings settings;
    settings.equal.seed = 1;
    settings.unequal.seed = 2;
    const quillon::RunResult run = quillon::RunAnalysis(quillon::LoadCountFile(kExample).rows, settings);
    const auto shortOf = [](const quillon::FitOutcome& fit) {
        quillon::RealVector x = fit.x;
        for (int j = 1; j <= fit.n; ++j) x[j] += (j % 2 == 0 ? -1e-4L : 1e-4L);
        return x;
    };
    for (auto _ : state) {
        quillon::RealVector equal = shortOf(*run.equal);
        quillon::RealVector unequal = shortOf(*run.unequal);
        const quillon::PolishResult equalPolish = quillon::PolishFit(run.data, quillon::BinormalVariant::Equal, equal);
        const quillon::PolishResult unequalPolish =
            quillon::PolishFit(run.data, quillon::BinormalVariant::Unequal, unequal);
        benchmark::DoNotOptimize(quillon::AssessRun(run.data, equalPolish, unequalPolish).lrTest);
    }
}
BENCHMARK(BM_PolishAndAssess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
