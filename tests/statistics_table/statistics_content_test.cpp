// What the statistics window of a run shows: the conditions analysis, and
// the rating analysis beside it for a table that can be rating data.

#include "analysis/statistics_table/statistics_content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minimiser/minimiser_host.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

// examples/rating-five-categories.csv: ratings 1 to 5 with Noise counts 30,
// 19, 8, 2, 1 and Signal counts 5, 6, 5, 12, 22, cumulated from the top.
const CountTable kFiveCategories = {
    {"30", "30", "45", "5"}, {"11", "49", "39", "11"}, {"3", "57", "34", "16"}, {"1", "59", "22", "28"}};
// Row 2 counts 60 Noise trials, row 1 only 50: separate conditions.
const CountTable kSeparateConditions = {{"10", "40", "35", "15"}, {"25", "35", "45", "5"}};
// Rating data whose middle Signal category is empty: the rating fit's
// minimiser runs off along the flat likelihood into an overflow, and the
// search after it finds no maximum either (sigma_s grows without bound).
const CountTable kFlatRatingLikelihood = {{"10", "40", "30", "20"}, {"10", "40", "30", "20"}, {"20", "30", "30", "20"}};

// The published multinomial fit of the five categories (a = 1.32045261,
// b = 0.607492932, Az = 0.870452157); its fit stopped short of the exact
// maximum by about 2e-6 (see tests/rating), hence the tolerance.
constexpr Real kPublishedA = 1.32045261L;
constexpr Real kPublishedB = 0.607492932L;
constexpr Real kPublishedAz = 0.870452157L;
constexpr Real kPublishedAgreement = 2.5e-6L;

// Counts the progress windows a fit opens.
class CountingHost : public MinimiserHost {
public:
    void ProcessMessages() override {}
    void OpenProgress() override { ++opened; }
    void ShowProgressLine(const std::string&) override {}
    void CloseProgress() override {}

    int opened = 0;
};

// The run of a table (both fits made), and what its statistics window shows.
class StatisticsOfRunTest : public ::testing::Test {
protected:
    StatisticsContent Analyse(const CountTable& table) {
        run_ = RunAnalysis(table, {});
        EXPECT_TRUE(run_.statistics) << (run_.error ? run_.error->message : "no statistics");
        if (!run_.statistics) return {};
        return StatisticsOfRun(run_.data, *run_.statistics, {&equal_, 0}, {&unequal_, 0});
    }
    const ModelStatistics& Conditions(bool equal) const {
        return equal ? run_.statistics->equal.statistics : run_.statistics->unequal.statistics;
    }

    RunResult run_;
    CountingHost equal_;
    CountingHost unequal_;
};

TEST_F(StatisticsOfRunTest, RatingTableShowsBothAnalysesWithTheDesignNote) {
    const StatisticsContent content = Analyse(kFiveCategories);
    EXPECT_EQ(equal_.opened, 1);
    EXPECT_EQ(unequal_.opened, 1);
    EXPECT_EQ(content.note, kDesignNote);
    EXPECT_EQ(content.data.NData, 4);
    ASSERT_EQ(content.analyses.size(), 2u);
    EXPECT_EQ(content.analyses[0].title, "Conditions");
    EXPECT_EQ(content.analyses[1].title, "Rating");
    EXPECT_EQ(content.analyses[0].statistics.unequal.statistics.negLogLik, Conditions(false).negLogLik);
    const ModelStatistics& rating = content.analyses[1].statistics.unequal.statistics;
    EXPECT_NEAR(rating.a.value, kPublishedA, kPublishedAgreement);
    EXPECT_NEAR(rating.b.value, kPublishedB, kPublishedAgreement);
    EXPECT_NEAR(rating.az.value, kPublishedAz, kPublishedAgreement);
    // Criteria per table row, so the rows of both sets line up.
    EXPECT_EQ(rating.lambda.size(), 4u);
    // The two likelihoods differ: so do their fits.
    EXPECT_GT(std::abs(rating.a.value - Conditions(false).a.value), 1e-3L);
}

TEST_F(StatisticsOfRunTest, SeparateConditionsShowTheConditionsAnalysisAloneWithTheReason) {
    const StatisticsContent content = Analyse(kSeparateConditions);
    EXPECT_EQ(equal_.opened + unequal_.opened, 0) << "no rating fit ran";
    ASSERT_EQ(content.analyses.size(), 1u);
    EXPECT_FALSE(content.analyses[0].title.has_value());
    EXPECT_EQ(content.analyses[0].statistics.equal.statistics.negLogLik, Conditions(true).negLogLik);
    EXPECT_EQ(content.note,
              "Not rating data: row 2 has 60 Noise trials and row 1 has 50; the rows of a rating experiment count "
              "the same trials.");
}

TEST_F(StatisticsOfRunTest, RatingFitWithoutAMaximumIsShownBesideTheConditionsAnalysis) {
    const StatisticsContent content = Analyse(kFlatRatingLikelihood);
    EXPECT_EQ(equal_.opened, 1) << "both rating fits ran, the unequal-variance one into the overflow";
    ASSERT_EQ(content.analyses.size(), 2u);
    EXPECT_EQ(content.note, kDesignNote);
    EXPECT_EQ(content.analyses[0].statistics.unequal.statistics.negLogLik, Conditions(false).negLogLik);
    const auto& rating = content.analyses[1].statistics;
    EXPECT_TRUE(rating.equal.statistics.muS.se.has_value());
    EXPECT_FALSE(rating.unequal.statistics.muS.se.has_value()) << "no maximum, no standard errors";
}

}  // namespace
}  // namespace quillon
