/*
 * Checks how cumulated YES and NO counts are turned back into trials per rating category, and
 * which sentence explains a table that cannot be read that way. Each test hands RecogniseRating a
 * small table, whose rows hold YES/Noise, NO/Noise, YES/Signal and NO/Signal in that order, and
 * inspects either the table or the reason in the result. Several tests expect the same two
 * category vectors, because turning the rows round or repeating one leaves the trials as they
 * were.
 */
#include "analysis/rating/rating_table.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rating/rating_tables.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using test::TableOf;

// Lowest category first, each the difference between neighbouring YES counts. With 60 Noise trials
// and YES counts 30, 11, 3 and 1 that is 60-30=30, 30-11=19, 11-3=8, 3-1=2 and the last 1; with 50
// Signal trials and 45, 39, 34 and 22 it is 5, 6, 5, 12 and 22.
const std::vector<Real> kFiveNoise = {30, 19, 8, 2, 1};
const std::vector<Real> kFiveSignal = {5, 6, 5, 12, 22};

TEST(RecogniseRating, ReadsTheCategoriesOfCumulatedRows) {
    const RatingRecognition r = RecogniseRating(test::FiveCategoryTable());
    ASSERT_TRUE(r.table.has_value()) << English(r.reason.value_or(Words("")));
    EXPECT_FALSE(r.reason.has_value());
    EXPECT_TRUE(r.table->criteriaRise);
    EXPECT_EQ(r.table->criterionCount, 4);
    // Rows count from 1, so entry 0 belongs to no row and the vector is one longer than the table.
    EXPECT_EQ(r.table->criterionOfRow, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.table->noiseCategories, kFiveNoise);
    EXPECT_EQ(r.table->signalCategories, kFiveSignal);
    EXPECT_EQ(r.table->criterionAtRank(1), 1);
}

// A category at an end of the scale that no trial used is merged with its
// neighbour: the criterion between them lies at -∞ (below every trial) or
// +∞ (above every trial), and the rows that stood for it are named.
TEST(RecogniseRating, MergesAnEmptyEndCategoryWithItsNeighbour) {
    constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
    struct MergeCase {
        const char* name;
        FitData data;
        // A 0 after the first entry marks a row whose criterion was merged away; such a row has
        // its infinite limit in limitOfRow, where the rows that keep a criterion have 0.
        std::vector<int> criterionOfRow;
        std::vector<Real> limitOfRow;
        std::vector<Real> noise;
        std::vector<Real> signal;
        std::string note;
    };
    // In the first table row 4 has no NO answer of either kind, so the lowest category is empty
    // and row 3 becomes the lowest criterion: Noise 30-15=15, 15-5=10, 5-0=5 and 0. The top
    // category stays although it has no Noise trial, since 20 Signal trials are in it; a merge
    // needs both kinds absent. In the second table row 3 has no YES answer, which empties the
    // highest category instead.
    const std::vector<MergeCase> cases = {
        {"lowest empty, sure-signal first", TableOf({{0, 30, 20, 20}, {5, 25, 30, 10}, {15, 15, 35, 5}, {30, 0, 40, 0}}),
         {0, 1, 2, 3, 0}, {0, 0, 0, 0, -kInfinity}, {15, 10, 5, 0}, {5, 5, 10, 20},
         "The lowest rating category has no trials of either kind, so it is merged with its neighbour and the "
         "criterion of row 4 lies at -INF."},
        {"highest empty", TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {0, 60, 0, 50}}), {0, 1, 2, 0},
         {0, 0, 0, kInfinity}, {30, 19, 11}, {5, 6, 39},
         "The highest rating category has no trials of either kind, so it is merged with its neighbour and the "
         "criterion of row 3 lies at +INF."},
    };
    for (const MergeCase& c : cases) {
        const RatingRecognition r = RecogniseRating(c.data);
        ASSERT_TRUE(r.table.has_value()) << c.name << ": " << English(r.reason.value_or(Words("")));
        EXPECT_EQ(r.table->criterionOfRow, c.criterionOfRow) << c.name;
        EXPECT_EQ(r.table->limitOfRow, c.limitOfRow) << c.name;
        EXPECT_EQ(r.table->noiseCategories, c.noise) << c.name;
        EXPECT_EQ(r.table->signalCategories, c.signal) << c.name;
        EXPECT_EQ(r.table->mergeNote, c.note) << c.name;
    }
}

TEST(RecogniseRating, ReadsRowsInReverseOrderAsTheSameCategories) {
    const RatingRecognition r = RecogniseRating(test::FiveCategoryTableReversed());
    ASSERT_TRUE(r.table.has_value()) << English(r.reason.value_or(Words("")));
    EXPECT_FALSE(r.table->criteriaRise);
    EXPECT_EQ(r.table->noiseCategories, kFiveNoise);
    EXPECT_EQ(r.table->signalCategories, kFiveSignal);
    // The lowest criterion is the last row's.
    EXPECT_EQ(r.table->criterionAtRank(1), 4);
    // Ranks go by the height of the criterion and not by row, so with falling criteria rank 4 is
    // the first row.
    EXPECT_EQ(r.table->criterionAtRank(4), 1);
}

TEST(RecogniseRating, ARowEqualToTheOneAboveSharesItsCriterion) {
    const RatingRecognition r =
        RecogniseRating(TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {11, 49, 39, 11}, {3, 57, 34, 16}, {1, 59, 22, 28}}));
    ASSERT_TRUE(r.table.has_value()) << English(r.reason.value_or(Words("")));
    EXPECT_EQ(r.table->criterionCount, 4);
    // Rows 3 and 4 here both have criterion 2, and row 5 has criterion 4: after a repeated row,
    // row and criterion numbers no longer agree.
    EXPECT_EQ(r.table->criterionOfRow, (std::vector<int>{0, 1, 2, 2, 3, 4}));
    EXPECT_EQ(r.table->noiseCategories, kFiveNoise);
    EXPECT_EQ(r.table->signalCategories, kFiveSignal);
}

TEST(RecogniseRating, AStepThatLeavesOneCountUnchangedEmptiesThatCategoryOnly) {
    const RatingRecognition r = RecogniseRating(test::EmptyNoiseCategoryTable());
    ASSERT_TRUE(r.table.has_value()) << English(r.reason.value_or(Words("")));
    EXPECT_EQ(r.table->criterionCount, 4);
    // The third category has no Noise trial but 5 Signal trials, so the two rows around it still
    // differ and keep separate criteria. Being an inner category, it stays in the table as a zero.
    EXPECT_EQ(r.table->noiseCategories, (std::vector<Real>{30, 19, 0, 10, 1}));
    EXPECT_EQ(r.table->signalCategories, kFiveSignal);
}

struct NotRatingCase {
    std::string name;
    FitData data;
    std::string reason;
};

TEST(RecogniseRating, SaysWhyATableIsNotRatingData) {
    // The cases part on small differences. In the one led by the Signal counts YES/Noise stays at
    // 11, so 45, 39, 42 alone gives the turn; in the opposite one YES/Noise falls from 30 to 11
    // while YES/Signal rises from 39 to 45. Two equal rows pass the row count but share one
    // criterion, which is too few.
    const std::vector<NotRatingCase> cases = {
        {"one row", TableOf({{30, 30, 45, 5}}), "Not rating data: a rating table has at least two rows."},
        {"Noise totals differ", TableOf({{30, 30, 45, 5}, {11, 48, 39, 11}}),
         "Not rating data: row 2 has 59 Noise trials and row 1 has 60; the rows of a rating experiment count the "
         "same trials."},
        {"Signal totals differ", TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {3, 57, 34, 17}}),
         "Not rating data: row 3 has 51 Signal trials and row 1 has 50; the rows of a rating experiment count the "
         "same trials."},
        {"falling, then rising", TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {20, 40, 42, 8}}),
         "Not rating data: the YES counts fall from row 1 to row 2 but rise from row 2 to row 3."},
        {"direction set by the Signal counts alone", TableOf({{11, 49, 45, 5}, {11, 49, 39, 11}, {11, 49, 42, 8}}),
         "Not rating data: the YES counts fall from row 1 to row 2 but rise from row 2 to row 3."},
        {"opposite directions in one step", TableOf({{30, 30, 39, 11}, {11, 49, 45, 5}}),
         "Not rating data: from row 1 to row 2 YES/Noise and YES/Signal change in opposite directions."},
        {"every row the same", TableOf({{11, 49, 39, 11}, {11, 49, 39, 11}}),
         "Not rating data: every row has the same counts, so there is only one criterion."},
    };
    for (const NotRatingCase& c : cases) {
        const RatingRecognition r = RecogniseRating(c.data);
        EXPECT_FALSE(r.table.has_value()) << c.name;
        // value_or lets a missing reason show up as a failed comparison under the case's name,
        // where dereferencing an empty optional would be undefined.
        EXPECT_EQ(English(r.reason.value_or(Words(""))), c.reason) << c.name;
    }
}

}  // namespace
}  // namespace quillon
