// Tables on which an analysis once broke its rules, found by the fuzz
// target or the random tables; each must now pass every check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/run/analysis_run.h"
#include "tests/robustness/random_table.h"
#include "tests/robustness/run_properties.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

struct FoundFault : test::NamedCase {
    CountTable table;
};

// Both fits once ended far above their start: a golden-section step of the
// line search was taken without comparing its value, and landed where a
// probability rounds to 0 and the objective takes its guard value.
const std::vector<FoundFault> kFoundFaults = {
    {"EqualFitFoundByFuzzing", {{"1", "2845", "0", "256"}, {"695", "299", "950", "3533"}}},
    {"UnequalFitOfRandomTable24",
     {{"990338", "999471", "972738", "911390"},
      {"0", "943607", "177729", "908359"},
      {"0", "798404", "599542", "0"},
      {"438", "451", "396", "473"},
      {"529", "332", "841", "355"},
      {"1", "2", "2", "2"},
      {"0", "393656", "173060", "722022"}}},
    // The fuzz target reported the first as a hang (the minimiser crept for
    // minutes) and aborted on the second, every Noise trial answered YES,
    // where the unequal fit once ended far above its start.
    {"MinimiserCreptOnAMaximumFarAlongAValley",
     {{"5", "95", "40", "1466"},
      {"240", "3357", "2323", "1294"},
      {"0", "70", "75", "25"},
      {"50", "50", "629", "0"},
      {"0", "25", "3196", "2399"},
      {"0", "10", "99", "1515"}}},
    {"EveryNoiseTrialYesWithARowOfNoHits", {{"1", "0", "0", "2056"}, {"1", "0", "2048", "2056"}}},
    // Every Noise trial YES again: the unequal fit once ended on its start,
    // which the rule against ending above it refused by rounding.
    {"EveryNoiseTrialYesWithARowOfAllHits", {{"1", "0", "256", "0"}, {"256", "0", "256", "256"}}},
};

void PrintTo(const FoundFault& fault, std::ostream* out) { *out << fault.name; }

class FoundFaultsTest : public testing::TestWithParam<FoundFault> {};

TEST_P(FoundFaultsTest, RunKeepsEveryRule) {
    const CountTable& table = GetParam().table;
    for (std::uint64_t seed : {0u, 1u, 2u}) {
        RunSettings settings;
        settings.equal.seed = seed;
        settings.unequal.seed = seed;
        for (const std::string& violation : RunPropertyViolations(table, RunAnalysis(table, settings))) {
            ADD_FAILURE() << "seed " << seed << ": " << violation << "\n" << TableText(table);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FoundFaultsTest, testing::ValuesIn(kFoundFaults),
                         test::CaseName{});

}  // namespace
}  // namespace quillon
