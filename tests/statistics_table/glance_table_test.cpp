// The statistics window's table at a glance: each model's six columns made
// two, "estimate [lower, upper]" of the profile-likelihood interval and the
// standard error, without losing a row or a set's text.

#include "analysis/statistics_table/glance_table.h"
#include "analysis/statistics_table/statistics_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/statistics_table/row_labelled.h"
#include "tests/statistics_table/statistics_example.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using testing::RowLabelled;

TEST(GlanceTable, EachModelInTwoColumnsAndEveryRowKept) {
    const StatisticsTable whole = MakeStatisticsTable({{std::nullopt, testing::ExampleStatistics()}}, '.');
    const StatisticsTable glance = AtAGlance(whole);
    EXPECT_EQ(glance.header,
              (std::vector<std::string>{"Statistic", "Equal variance", "Equal variance SE", "Unequal variance",
                                        "Unequal variance SE"}));
    ASSERT_EQ(glance.rows.size(), whole.rows.size());
    for (std::size_t r = 0; r < glance.rows.size(); ++r) {
        EXPECT_EQ(glance.rows[r].label, whole.rows[r].label);
        EXPECT_EQ(glance.rows[r].cells.size(), static_cast<std::size_t>(kGlanceColumnsPerSet));
        EXPECT_EQ(glance.rows[r].sentence, whole.rows[r].sentence);
    }
    const struct {
        const char* label;
        std::vector<std::string> cells;
    } cases[] = {
        // The profile interval beside the estimate; an unequal-variance fit
        // without errors keeps its estimate and says why.
        {"mu_s", {"1.2346 [1.0471, 1.5471]", "0.125", RowLabelled(glance, "mu_s").cells[2], "not estimable"}},
        // A quantity the model holds fixed has no interval.
        {"sigma_s", {"1", "fixed", RowLabelled(glance, "sigma_s").cells[2], "not estimable"}},
        // A figure without an error keeps its one cell.
        {"AIC", {RowLabelled(whole, "AIC").cells[0], "", RowLabelled(whole, "AIC").cells[6], ""}},
        // A set's text stands in the set's first column.
        {"LR test df", {RowLabelled(whole, "LR test df").cells[0], "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(RowLabelled(glance, c.label).cells, c.cells) << c.label;
}

TEST(GlanceTable, TwoAnalysesSideBySide) {
    const StatisticsTable glance = AtAGlance(MakeStatisticsTable(
        {{kConditionsTitle, testing::ExampleStatistics()}, {kRatingTitle, testing::ExampleStatistics()}}, '.'));
    ASSERT_EQ(glance.dataColumns(), 2 * kGlanceColumnsPerSet);
    EXPECT_EQ(glance.header[1 + kGlanceColumnsPerSet], "Rating: equal variance");
    EXPECT_EQ(glance.header[1 + kGlanceColumnsPerSet + 1], "Rating: equal variance SE");
    const StatisticsRow& mu = RowLabelled(glance, "mu_s");
    EXPECT_EQ(mu.cells[kGlanceColumnsPerSet], mu.cells[0]) << "the same figures in both sets";
}

}  // namespace
}  // namespace quillon
