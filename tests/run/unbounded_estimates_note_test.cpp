/*
 * Checks the sentences that tell a user which estimates run off to infinity for a table with zero
 * cells, and that a fit agrees with them. The table-driven cases read counts through
 * ReadCountTable and compare the English text of UnboundedEstimatesNote. The last test runs the
 * whole analysis twice, with and without a row that has no YES answers, and expects the same
 * finite estimates from both.
 */
#include "analysis/run/unbounded_estimates_note.h"

#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <string>
#include <vector>

#include "analysis/run/analysis_run.h"
#include "analysis/run/table_reading.h"
#include "count_tables.h"
#include "tests/support/named_case.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using testing::TableOf;

using Counts = std::vector<std::array<int, kCountColumns>>;

// An empty note stands for a table on which every estimate is finite.
struct NoteCase : test::NamedCase {
    Counts counts;
    BinormalVariant variant;
    std::string note;
};

// Zeros matter by row and by column. A row with both YES cells zero, such as {0, 50, 0, 50}, loses
// only its own criterion; rows of one kind share a sentence, with plural wording from two rows on.
// A Signal column that is zero in every row takes mu_s with it, and sigma_s too under unequal
// variance. In the case mixing both kinds of row, row 2 has all four answers, so no column is zero
// throughout.
const std::vector<NoteCase> kNoteCases = {
    {"EveryParameterBounded", {{30, 20, 40, 10}, {10, 40, 25, 25}}, BinormalVariant::Unequal, ""},
    {"RowWithoutYes",
     {{30, 20, 40, 10}, {0, 50, 0, 50}, {10, 40, 25, 25}},
     BinormalVariant::Equal,
     "Row 2 has no YES answers, so its criterion has no finite estimate (the likelihood keeps rising as it runs off)."},
    {"RowWithoutNo",
     {{30, 20, 40, 10}, {10, 40, 25, 25}, {50, 0, 50, 0}},
     BinormalVariant::Unequal,
     "Row 3 has no NO answers, so its criterion has no finite estimate (the likelihood keeps rising as it runs off)."},
    {"RowsWithoutYesAndNo",
     {{0, 5, 0, 5}, {30, 20, 40, 10}, {0, 5, 0, 6}, {7, 0, 9, 0}, {0, 50, 0, 50}},
     BinormalVariant::Equal,
     "Rows 1, 3 and 5 have no YES answers, so their criteria have no finite estimates (the likelihood keeps rising "
     "as they run off). Row 4 has no NO answers, so its criterion has no finite estimate (the likelihood keeps "
     "rising as it runs off)."},
    {"EverySignalYesEqual",
     {{30, 20, 40, 0}, {10, 40, 25, 0}},
     BinormalVariant::Equal,
     "Every Signal trial was answered YES, so mu_s has no finite estimate (the likelihood keeps rising as it runs "
     "off)."},
    {"EverySignalNoUnequal",
     {{30, 20, 0, 40}, {10, 40, 0, 25}},
     BinormalVariant::Unequal,
     "Every Signal trial was answered NO, so mu_s and sigma_s have no finite estimates (the likelihood keeps rising "
     "as they run off)."},
    {"EveryNoiseNo",
     {{0, 20, 40, 10}, {0, 40, 25, 25}},
     BinormalVariant::Equal,
     "Every Noise trial was answered NO, so none of the estimates is finite (the likelihood keeps rising as they run "
     "off)."},
};

class UnboundedEstimatesNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(UnboundedEstimatesNoteTest, SaysWhichEstimatesRunOffAndWhy) {
    FitData data;
    ReadCountTable(TableOf(GetParam().counts), data);
    // An absent note becomes empty text here, to match the empty string of the bounded case.
    EXPECT_EQ(English(UnboundedEstimatesNote(data, GetParam().variant).value_or(Words(""))), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Tables, UnboundedEstimatesNoteTest, ::testing::ValuesIn(kNoteCases),
                         test::CaseName{});

// A criterion without a finite estimate is set to its limit, and the other
// estimates are the maximum of the rows that have one: the table without
// that row gives the same mu_s, sigma_s and criteria.
TEST(UnboundedEstimatesNote, LeadsTheAccountOfAFitWithARowAtItsLimit) {
    RunSettings settings;
    // Both runs get the same settings, so the table is the only input that differs.
    settings.equal.seed = 3;
    settings.unequal.seed = 3;
    const RunResult result = RunAnalysis(TableOf({{30, 20, 40, 10}, {0, 50, 0, 50}, {10, 40, 25, 25}}), settings);
    const RunResult without = RunAnalysis(TableOf({{30, 20, 40, 10}, {10, 40, 25, 25}}), settings);
    // The fits are dereferenced below, so an error in either run ends the test here.
    ASSERT_FALSE(result.error);
    ASSERT_FALSE(without.error);
    EXPECT_EQ(result.warnings.at(0),
              "Equal variance: Row 2 has no YES answers, so its criterion has no finite estimate (the likelihood "
              "keeps rising as it runs off).");
    for (const auto& [fit, reference] : {std::pair{&*result.equal, &*without.equal},
                                         std::pair{&*result.unequal, &*without.unequal}}) {
        EXPECT_TRUE(fit->polished());
        // Row numbers in the note start at 1 but lambda starts at 0, so row 2 is lambda[1].
        EXPECT_EQ(fit->lambda[1], std::numeric_limits<Real>::infinity());
        EXPECT_NEAR(fit->muS, reference->muS, 1e-12L);
        EXPECT_NEAR(fit->sigmaS, reference->sigmaS, 1e-12L);
        EXPECT_NEAR(fit->lambda[0], reference->lambda[0], 1e-12L);
        // The extra row sits in the middle, so the last row's criterion is lambda[2] in one fit
        // and lambda[1] in the other.
        EXPECT_NEAR(fit->lambda[2], reference->lambda[1], 1e-12L);
        // With its criterion at infinity the extra row predicts NO with probability 1, and its 50
        // NO answers of each kind add -50·ln 1 = 0.
        EXPECT_NEAR(fit->negLogLik, reference->negLogLik, 1e-9L);
    }
}

}  // namespace
}  // namespace quillon
