// quillon-fit's peak memory, as counters (goal: flat, some 25 MB, whatever
// the number of arguments and --jobs, and for a line without end):
// 100,000 arguments with --jobs 1 and 2, and /dev/zero as the count file.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kManyArguments = 100000;
constexpr double kKilobytesPerMegabyte = 1024.0;

// Runs quillon-fit in `folder` with `arguments`, both outputs to /dev/null;
// returns its peak resident memory in kilobytes, or -1 when it could not run.
long PeakKilobytes(const fs::path& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {QUILLON_FIT_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, QUILLON_FIT_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    return usage.ru_maxrss;
}

void Measure(benchmark::State& state, const fs::path& folder, const std::vector<std::string>& arguments) {
    long peak = -1;
    for (auto _ : state) peak = PeakKilobytes(folder, arguments);
    if (peak < 0) state.SkipWithError("quillon-fit did not run");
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
