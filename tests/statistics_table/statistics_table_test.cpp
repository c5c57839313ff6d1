/*
 * Checks the table MakeStatisticsTable builds from run statistics, and its renderings as
 * tab-separated text and CSV. The fixture turns the example statistics into a table of one set;
 * the tests find a row by its label through RowLabelled and a cell by a column constant. Those
 * constants index a row's cells, while the header also holds the label's heading, so a heading is
 * found at 1 + constant. The renderers are also run on small tables written by hand, where the
 * exact output can be spelled out.
 */
#include "analysis/statistics_table/statistics_table.h"
#include "analysis/statistics_table/statistics_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/statistics_table/table_text.h"
#include "tests/statistics_table/row_labelled.h"
#include "tests/statistics_table/statistics_example.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using testing::RowLabelled;

// Columns after the label: equal variance 0..5, unequal variance 6..11;
// each estimate, SE, Wald lower and upper, profile lower and upper.
constexpr int kEqualEstimate = 0;
constexpr int kEqualSe = 1;
constexpr int kEqualLower = 2;
constexpr int kEqualProfileLower = 4;
constexpr int kEqualProfileUpper = 5;
// The unequal-variance places are 6 plus the place within a set of six: SE 6 + 1 = 7, Wald upper 6
// + 3 = 9, profile lower 6 + 4 = 10.
constexpr int kUnequalEstimate = 6;
constexpr int kUnequalSe = 7;
constexpr int kUnequalUpper = 9;
constexpr int kUnequalProfileLower = 10;
constexpr int kUnequalProfileUpper = 11;

class StatisticsTableTest : public ::testing::Test {
protected:
    // The set has no title (std::nullopt), so its headings start directly with the model's name;
    // compare the "Conditions: " prefix a titled set gets.
    StatisticsTable Table(char separator = '.') const {
        return MakeStatisticsTable({{std::nullopt, testing::ExampleStatistics()}}, separator);
    }
};

TEST_F(StatisticsTableTest, HeadingsNameModelAndColumn) {
    const StatisticsTable table = Table();
    // Fatal on failure, because the header is indexed below up to 1 + 7 = 8.
    ASSERT_EQ(table.dataColumns(), kColumnsPerSet);
    EXPECT_EQ(table.header[0], "Statistic");
    EXPECT_EQ(table.header[1 + kEqualEstimate], "Equal variance");
    EXPECT_EQ(table.header[1 + kEqualLower], "Equal variance Wald 95% CI lower");
    EXPECT_EQ(table.header[1 + kEqualProfileLower], "Equal variance 95% CI lower");
    EXPECT_EQ(table.header[1 + kUnequalSe], "Unequal variance SE");
    // Rows with a single figure and sentence rows are padded to full width too, so a column
    // constant is a valid index in whichever row is looked up.
    for (const StatisticsRow& row : table.rows) EXPECT_EQ(row.cells.size(), 12u) << row.label;
}

TEST_F(StatisticsTableTest, EstimatesWithErrorAndInterval) {
    const StatisticsTable table = Table();
    const StatisticsRow& mu = RowLabelled(table, "mu_s");
    // Figures are rounded to five significant digits and lose trailing zeros: 0.125 stays short,
    // and 1000 has no decimal point.
    EXPECT_EQ(mu.cells[kEqualEstimate], "1.2346");
    EXPECT_EQ(mu.cells[kEqualSe], "0.125");
    EXPECT_EQ(mu.cells[kEqualLower], "0.98457");
    EXPECT_EQ(mu.cells[kUnequalEstimate], "2.5");
    EXPECT_EQ(RowLabelled(table, "Lambda[2]").cells[kEqualEstimate], "0.25");
    EXPECT_EQ(RowLabelled(table, "b").cells[kUnequalEstimate], "1000");
}

TEST_F(StatisticsTableTest, TheProfileIntervalFollowsTheWaldIntervalWithOpenEndsSaid) {
    const StatisticsTable table = Table();
    const StatisticsRow& mu = RowLabelled(table, "mu_s");
    EXPECT_EQ(mu.cells[kEqualProfileLower], "1.0471");
    EXPECT_EQ(mu.cells[kEqualProfileUpper], "1.5471");
    EXPECT_EQ(mu.cells[kUnequalProfileLower], kNotEstimable);
    const StatisticsRow& sigma = RowLabelled(table, "sigma_s");
    // The two ends are written independently: the open lower end gets its marker while the upper
    // end keeps its number.
    EXPECT_EQ(sigma.cells[kUnequalProfileLower], kOpenEnd);
    EXPECT_EQ(sigma.cells[kUnequalProfileUpper], "0.5");
    // The equal-variance model holds sigma_s, so its interval ends say fixed rather than not
    // estimable.
    EXPECT_EQ(sigma.cells[kEqualProfileUpper], kFixed);
}

TEST_F(StatisticsTableTest, FixedAndNotEstimableAreTold) {
    const StatisticsTable table = Table();
    EXPECT_EQ(RowLabelled(table, "sigma_s").cells[kEqualSe], kFixed);
    EXPECT_EQ(RowLabelled(table, "b").cells[kEqualLower], kFixed);
    // The marker is chosen per model, not per row: sigma_s has a fixed SE under equal variance and
    // one that cannot be estimated here.
    EXPECT_EQ(RowLabelled(table, "sigma_s").cells[kUnequalSe], kNotEstimable);
    EXPECT_EQ(RowLabelled(table, "Az").cells[kUnequalUpper], kNotEstimable);
    // df 0: no p-value.
    EXPECT_EQ(RowLabelled(table, "df").cells[kUnequalEstimate], "0");
    EXPECT_EQ(RowLabelled(table, "p (G²)").cells[kUnequalEstimate], kNotEstimable);
    EXPECT_EQ(RowLabelled(table, "p (G²)").cells[kEqualEstimate], "0.4795");
    // The row is kept when there is no test result to show; the test that sets lrTest gets figures
    // in the G² and df rows.
    EXPECT_EQ(RowLabelled(table, "LR test p").cells[kEqualEstimate], kNotEstimable);
}

TEST_F(StatisticsTableTest, FiguresWithoutErrorFillOneColumn) {
    const StatisticsTable table = Table();
    const StatisticsRow& aic = RowLabelled(table, "AIC");
    EXPECT_EQ(aic.cells[kEqualEstimate], "252.91");
    // An empty cell means the figure has no error at all, which differs from kNotEstimable, where
    // an error is expected but cannot be given.
    EXPECT_EQ(aic.cells[kEqualSe], "");
    EXPECT_EQ(RowLabelled(table, "-log L").cells[kEqualEstimate], "123.46");
}

TEST_F(StatisticsTableTest, LikelihoodRatioTestWhenBothFitsArePolished) {
    RunStatistics run = testing::ExampleStatistics();
    // The test result is set by hand on a copy of the example, so the expected strings follow from
    // these three numbers alone.
    run.lrTest = LikelihoodRatioTest{6.913578L, 1, 0.0085553L};
    const StatisticsTable table = MakeStatisticsTable({{std::nullopt, run}}, ',');
    // The test concerns both models together, so its value stands once, in the first column of the
    // set: 6.913578 becomes 6,9136.
    EXPECT_EQ(RowLabelled(table, "LR test G² (equal vs unequal variance)").cells[0], "6,9136");
    EXPECT_EQ(RowLabelled(table, "LR test df").cells[0], "1");
    // The sentence shares the table's rounding and separator; its closing full stop is not
    // affected by the separator.
    EXPECT_EQ(LikelihoodRatioSentence(run, ','),
              "Likelihood-ratio test of equal against unequal variance: G² = 6,9136, df = 1, p = 0,0085553.");
}

TEST_F(StatisticsTableTest, WarningsAreSentenceRows) {
    const StatisticsTable table = Table();
    const StatisticsRow& warning = RowLabelled(table, "Warning");
    // The flag tells a row whose first cell is running text from a row of figures.
    EXPECT_TRUE(warning.sentence);
    EXPECT_EQ(warning.cells[0], testing::kFloorWarning);
    EXPECT_FALSE(RowLabelled(table, "mu_s").sentence);
}

TEST_F(StatisticsTableTest, SecondAnalysisAddsItsColumnsAndLinesUpTheCriteria) {
    RunStatistics rating = testing::ExampleStatistics();
    // The example has two equal-variance criteria, so this one becomes Lambda[3] in the second
    // analysis only.
    rating.equal.statistics.lambda.push_back(testing::WithError(-0.5L, 0.1L));
    rating.warnings.clear();
    const StatisticsTable table =
        MakeStatisticsTable({{kConditionsTitle, testing::ExampleStatistics()}, {kRatingTitle, rating}}, '.');
    ASSERT_EQ(table.dataColumns(), 2 * kColumnsPerSet);
    EXPECT_EQ(table.header[1], "Conditions: equal variance");
    // The index is 1 + 12 + 7 = 20: label, the whole first set, then the place within the second.
    // After a title the model's name starts in lower case.
    EXPECT_EQ(table.header[1 + kColumnsPerSet + kUnequalSe], "Rating: unequal variance SE");
    const StatisticsRow& third = RowLabelled(table, "Lambda[3]");
    // Rows are the union of both analyses' labels; the analysis without a third criterion leaves
    // its cells blank.
    EXPECT_EQ(third.cells[kEqualEstimate], "");
    EXPECT_EQ(third.cells[kColumnsPerSet + kEqualEstimate], "-0.5");
    const StatisticsRow& warning = RowLabelled(table, "Warning");
    EXPECT_EQ(warning.cells[0], testing::kFloorWarning);
    EXPECT_EQ(warning.cells[kColumnsPerSet], "");
}

TEST_F(StatisticsTableTest, TabTextHasOneLinePerRowAndTheLocaleSeparator) {
    const StatisticsTable table = Table(',');
    const std::string text = TableAsTabText(table);
    // The extra line is the header. The last row ends in a line break as well, otherwise the count
    // would be one less.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(table.rows.size()) + 1);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(text.rfind("Statistic\tEqual variance\tEqual variance SE\t", 0), 0u);
    // The leading line break ties the label to the start of a line, and the tabs fix the order of
    // the columns.
    EXPECT_NE(text.find("\nmu_s\t1,2346\t0,125\t0,98457\t1,4846\t1,0471\t1,5471\t2,5\tnot estimable\t"),
              std::string::npos);
    EXPECT_NE(text.find("\nWarning\t" + std::string(testing::kFloorWarning) + "\t\t"), std::string::npos);
}

TEST(TableTextTest, TabsAndLineBreaksInCellsBecomeBlanks) {
    // The label, the heading and the cell each carry a different one of the three characters that
    // would break the layout.
    const StatisticsTable table{{"a\tb", "c"}, {{"x\ny", {"1\r2"}, false}}};
    EXPECT_EQ(TableAsTabText(table), "a b\tc\nx y\t1 2\n");
}

// A comma, a quote or a line break makes a field quoted, and quotes inside it are doubled. A line
// break within a field stays a bare \n, while records end in \r\n.
TEST(TableTextTest, CsvQuotesOnlyWhereNeeded) {
    const StatisticsTable table{{"Statistic", "Equal variance"},
                                {{"mu_s", {"1.2346"}, false},
                                 {"Warning", {"at its floor 0.001, on the edge"}, true},
                                 {"Note", {"say \"no\""}, true},
                                 {"Lines", {"one\ntwo"}, true}}};
    EXPECT_EQ(TableAsCsv(table),
              "Statistic,Equal variance\r\n"
              "mu_s,1.2346\r\n"
              "Warning,\"at its floor 0.001, on the edge\"\r\n"
              "Note,\"say \"\"no\"\"\"\r\n"
              "Lines,\"one\ntwo\"\r\n");
}

}  // namespace
}  // namespace quillon
