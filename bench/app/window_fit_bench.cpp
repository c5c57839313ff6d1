// The desktop program's fit against quillon-fit's on the same table (the
// 18-row example), by wall time. Goal: the window's calculation within 1.3
// times the time of the whole quillon-fit --minimiser process, which fits the
// window's way. The window's fit is the
// user's: 計算 pressed, the result window laid out, both fits with their
// progress windows, the picture drawn.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM names another.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/roc_form.h"
#include "bench/cli/quillon_fit_process.h"

namespace {

const std::string kExample = QUILLON_EXAMPLE_FILE;

void BM_WindowFit(benchmark::State& state) {
    quillon::TForm1 form;
    form.show();
    form.LoadFile(kExample);
    for (auto _ : state) {
        form.CalcButtonClick();
        quillon::TFROC* window = form.FROC();
        if (!window->LastRun() || window->LastRun()->error) state.SkipWithError("the window's run failed");
        state.PauseTiming();
        window->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_QuillonFit(benchmark::State& state) {
    for (auto _ : state) {
        if (quillon::bench::RunQuillonFit({"--minimiser", kExample}).exitStatus != 0) state.SkipWithError("quillon-fit failed");
    }
}
BENCHMARK(BM_QuillonFit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
