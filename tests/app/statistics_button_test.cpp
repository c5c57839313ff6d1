// The result window's statistics button: when it can be pressed, the window
// it opens, the rating analysis beside the conditions analysis, and closing
// the result window while the rating fits run.

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "analysis/statistics_table/glance_table.h"
#include "app/roc_form.h"
#include "app/statistics_window.h"
#include "tests/app/gui_test_support.h"
#include "tests/support/sentence_comparison.h"

namespace quillon::test {
namespace {

// Columns of the statistics window: the label, then 4 per analysis.
constexpr int kOneAnalysisColumns = 1 + kGlanceColumnsPerSet;
// The label is column 0, so the first analysis starts at column 1 and the second at 1 +
// kGlanceColumnsPerSet: 1 + 4 = 5 columns for one analysis, 9 for two.
constexpr int kTwoAnalysesColumns = 1 + 2 * kGlanceColumnsPerSet;

// Searches the application's top-level widgets, so a window is found whoever holds the pointer to
// it. A closed window can live on as a hidden object, hence the visibility check; qobject_cast
// gives null for widgets of other classes.
std::vector<StatisticsWindow*> ShownStatisticsWindows() {
    std::vector<StatisticsWindow*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* statistics = qobject_cast<StatisticsWindow*>(window);
        if (statistics && statistics->isVisible()) shown.push_back(statistics);
    }
    return shown;
}

class StatisticsButtonTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Windows left open would be counted by the next test's OpenStatistics. The loop walks a
        // separate list, so closing a window cannot upset it.
        for (StatisticsWindow* window : ShownStatisticsWindows()) window->close();
    }

    // The test:: qualifier is needed: within the class the plain name finds this member, which
    // hides the free function.
    TFROC& Calculate(const CountTable& rows) { return test::Calculate(form_, rows); }

    // The one statistics window that the button opened.
    StatisticsWindow* OpenStatistics(TFROC& window) {
        QTest::mouseClick(window.StatisticsButton, Qt::LeftButton);
        const std::vector<StatisticsWindow*> shown = ShownStatisticsWindows();
        // EXPECT, since ASSERT cannot be used in a function that returns a value; callers stop on
        // the null pointer instead.
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? nullptr : shown.front();
    }

    // Must stay above form_, which is bound to this object's form when the fixture is built.
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(StatisticsButtonTest, SitsBesidePrintAndIsEnabledOnlyOnceBothFitsAreMade) {
    TFROC unrun(form_);
    EXPECT_EQ(unrun.StatisticsButton->text(), QString::fromUtf8("統　計"));
    EXPECT_FALSE(unrun.StatisticsButton->isEnabled());

    EnterTable(form_, kConditionsTable);
    // Starts as true, so the check below also fails if the hook does not run.
    bool enabledDuringFit = true;
    // Set before the click, because the fit runs inside it. The result window is looked up when
    // the hook runs, not here.
    DuringFit([&] { enabledDuringFit = form_.FROC()->StatisticsButton->isEnabled(); });
    QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
    TFROC& window = *form_.FROC();
    EXPECT_FALSE(enabledDuringFit);
    EXPECT_TRUE(window.StatisticsButton->isEnabled());
    EXPECT_EQ(window.StatisticsButton->geometry(), QRect(window.PrintButton->width(), 0, 75, 25));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(StatisticsButtonTest, TableOfConditionsOpensTheConditionsAnalysisAlone) {
    TFROC& window = Calculate(kConditionsTable);
    // Made after the first calculation, so it counts just the progress windows that the button
    // causes.
    ProgressWindowCounter fits;
    StatisticsWindow* statistics = OpenStatistics(window);
    ASSERT_TRUE(statistics);
    EXPECT_EQ(fits.shown, 0);
    EXPECT_EQ(statistics->StatisticsGrid->columnCount(), kOneAnalysisColumns);
    EXPECT_EQ(statistics->StatisticsGrid->horizontalHeaderItem(1)->text(), QStringLiteral("Equal variance"));
    EXPECT_TRUE(statistics->NoteLabel->text().startsWith(QStringLiteral("Not rating data: ")))
        << statistics->NoteLabel->text().toStdString();
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(StatisticsButtonTest, RatingTableOpensBothAnalysesWithTheDesignNoteFittedOnce) {
    TFROC& window = Calculate(kRatingTable);
    ProgressWindowCounter fits;
    bool enabledDuringRatingFit = true;
    DuringFit([&] { enabledDuringRatingFit = window.StatisticsButton->isEnabled(); });
    StatisticsWindow* statistics = OpenStatistics(window);
    ASSERT_TRUE(statistics);
    EXPECT_EQ(fits.shown, 2) << "the equal- and unequal-variance rating fits";
    EXPECT_FALSE(enabledDuringRatingFit);
    EXPECT_TRUE(window.StatisticsButton->isEnabled());

    const QTableWidget& grid = *statistics->StatisticsGrid;
    ASSERT_EQ(grid.columnCount(), kTwoAnalysesColumns);
    EXPECT_TRUE(grid.horizontalHeaderItem(1)->text().startsWith(QStringLiteral("Conditions")));
    EXPECT_TRUE(grid.horizontalHeaderItem(1 + kGlanceColumnsPerSet)->text().startsWith(QStringLiteral("Rating")));
    EXPECT_EQ(statistics->NoteLabel->text(), QString::fromUtf8(kDesignNote.english));
    EXPECT_TRUE(statistics->NoteLabel->isVisibleTo(statistics));

    // Once made, the analysis is kept: the next window opens without a fit.
    statistics->close();
    // The first window is closed by now, so OpenStatistics again finds exactly one.
    StatisticsWindow* again = OpenStatistics(window);
    ASSERT_TRUE(again);
    EXPECT_EQ(fits.shown, 2);
    EXPECT_EQ(again->StatisticsGrid->columnCount(), kTwoAnalysesColumns);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(StatisticsButtonTest, ClosingTheResultWindowDuringTheRatingFitLetsItFinishAndOpensNothing) {
    TFROC& window = Calculate(kRatingTable);
    // Proves that the hook ran, so the later checks do describe a window closed in mid-fit.
    bool closed = false;
    DuringFit([&] {
        window.close();
        closed = true;
        // The table changes as well; the rating fits read the run's counts.
        EnterTable(form_, {{"x", "", "", ""}});
    });
    QTest::mouseClick(window.StatisticsButton, Qt::LeftButton);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(window.isVisible());
    // Closing drops the run but not the window object, which is why its members can still be used
    // here.
    EXPECT_FALSE(window.LastRun());
    EXPECT_TRUE(ShownStatisticsWindows().empty());
    // The hidden window's button finds no run to analyse.
    window.StatisticsButtonClick();
    EXPECT_TRUE(ShownStatisticsWindows().empty());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
}  // namespace quillon::test
