#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <string>

#include "analysis/run/analysis_run.h"
#include "tests/robustness/random_table.h"
#include "tests/robustness/run_properties.h"

namespace quillon {
namespace {

// Tables per block; each block is its own test so CTest can run them side
// by side. Seeds run from 1 to kBlocks * kTablesPerBlock.
constexpr int kBlocks = 6;
constexpr int kTablesPerBlock = 25;

int FirstSeed(int block) { return block * kTablesPerBlock + 1; }
int LastSeed(int block) { return (block + 1) * kTablesPerBlock; }

// The slowest table (no maximum, the minimiser's full budget) takes a few
// seconds alone; on a loaded machine or under the sanitizers many times that.
// The bound only tells a hang from a slow run, so it is generous.
constexpr auto kTableTimeBound = std::chrono::minutes(5);

RunResult RunWithinBound(const CountTable& table, std::uint64_t seed) {
    RunSettings settings;
    settings.equal.seed = seed;
    settings.unequal.seed = seed;
    std::future<RunResult> run = std::async(std::launch::async, [&] { return RunAnalysis(table, settings); });
    if (run.wait_for(kTableTimeBound) == std::future_status::timeout) {
        // The run cannot be stopped from outside; say which table hung and end here.
        std::fprintf(stderr, "The analysis of table %llu did not end within %lld s:\n%s",
                     static_cast<unsigned long long>(seed),
                     static_cast<long long>(std::chrono::seconds(kTableTimeBound).count()), TableText(table).c_str());
        std::_Exit(EXIT_FAILURE);
    }
    return run.get();
}

class RandomTablesTest : public testing::TestWithParam<int> {};

TEST_P(RandomTablesTest, EveryRunEndsWithFiniteMinimaOrAClearError) {
    std::map<std::string, int> outcomes;
    Real largestGradient = 0.0L;
    for (int k = 1; k <= kTablesPerBlock; ++k) {
        const std::uint64_t seed = static_cast<std::uint64_t>(GetParam()) * kTablesPerBlock + k;
        const CountTable table = RandomTable(seed);
        const RunResult result = RunWithinBound(table, seed);
        const std::vector<std::string> violations = RunPropertyViolations(table, result);
        for (const std::string& violation : violations) {
            ADD_FAILURE() << "table " << seed << ": " << violation << "\n" << TableText(table);
        }
        ++outcomes[result.error ? RunErrorKindName(result.error->kind) : "both fits"];
        if (std::optional<Real> gradient = RelativeEqualGradient(result)) {
            largestGradient = std::max(largestGradient, *gradient);
        }
    }
    // The tally goes to the log for the record; the checks above decide.
    std::string tally;
    for (const auto& [outcome, count] : outcomes) tally += " " + outcome + "=" + std::to_string(count);
    std::printf("tables %d..%d:%s; largest equal-variance gradient share %.3Lg\n", FirstSeed(GetParam()),
                LastSeed(GetParam()), tally.c_str(), largestGradient);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTablesTest, testing::Range(0, kBlocks),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(FirstSeed(info.param)) + "To" + std::to_string(LastSeed(info.param));
                         });

}  // namespace
}  // namespace quillon
