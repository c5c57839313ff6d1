// quillon-fit's peak memory, as counters (goal: flat, some 25 MB, whatever
// the number of arguments and --jobs, and for a line without end):
// 100,000 arguments with --jobs 1 and 2, and /dev/zero as the count file.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/cli/quillon_fit_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kManyArguments = 100000;
constexpr double kKilobytesPerMegabyte = 1024.0;

void Measure(benchmark::State& state, const fs::path& folder, const std::vector<std::string>& arguments) {
    long peak = 0;
    try {
        for (auto _ : state) peak = quillon::bench::RunQuillonFit(arguments, folder).peakKilobytes;
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / kKilobytesPerMegabyte;
}

// Many short names of one file with an invalid cell: each is read and
// refused at once, so the run measures what the arguments themselves cost.
void BM_ManyArguments(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("quillon-bench-arguments-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "b") << "1,x,3,4\r\n";
    std::vector<std::string> arguments = {"--json", "--jobs", std::to_string(state.range(0))};
    arguments.insert(arguments.end(), kManyArguments, "b");
    Measure(state, folder, arguments);
    fs::remove_all(folder);
}
BENCHMARK(BM_ManyArguments)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LineWithoutEnd(benchmark::State& state) { Measure(state, "/", {"/dev/zero"}); }
BENCHMARK(BM_LineWithoutEnd)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
