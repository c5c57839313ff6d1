// The progress window of a fit, and what the user may do while a fit runs.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>

#include "app/opt_no_diff_form.h"
#include "app/roc_form.h"
#include "tests/app/gui_test_support.h"
#include "tests/support/sentence_comparison.h"

namespace quillon::test {
namespace {

// Tests that watch the progress window alone, then step into a running fit. The first two drive a
// progress window directly, line by line, and compare its memo before and after a refresh. The
// others share a shown main form: each first hands DuringFit an action, then clicks the
// calculation button, and the action runs inside that click while the fit processes messages. When
// the click returns the fit is over, so the checks after it see the final state.
QStringList MemoLines(const TFOptNoDiff& window) { return window.Memo1->toPlainText().split(QLatin1Char('\n')); }

// Null when no progress window is visible. Actions passed to DuringFit may dereference the result
// unchecked, because they start only once such a window is on screen.
TFOptNoDiff* ShownProgressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<TFOptNoDiff*>(window);
        if (progress && progress->isVisible()) return progress;
    }
    return nullptr;
}

// Lets the refresh interval pass and the run process messages, as it does
// before each line search.
void ShowAtNextRefresh(TFOptNoDiff& window) {
    // One millisecond past the interval, so that the ProcessMessages call below finds it elapsed
    // and writes the waiting lines to the memo.
    QTest::qWait(static_cast<int>(TFOptNoDiff::kRefreshMs) + 1);
    window.ProcessMessages();
}

TEST(ProgressWindowTest, StartsWithMemo1AndKeepsTheNewest21Lines) {
    TFOptNoDiff window;
    EXPECT_EQ(window.windowTitle(), "FOptNoDiff");
    EXPECT_EQ(window.Memo1->geometry(), QRect(16, 16, 377, 201));
    window.OpenProgress();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(MemoLines(window), QStringList{"Memo1"});

    // Twenty lines after the initial "Memo1" make exactly 21, the most the memo keeps, so nothing
    // has been dropped yet.
    for (int i = 1; i <= 20; ++i) window.ShowProgressLine("line " + std::to_string(i));
    ShowAtNextRefresh(window);
    EXPECT_EQ(MemoLines(window).size(), 21);
    EXPECT_EQ(MemoLines(window).first(), "Memo1");

    window.ShowProgressLine("line 21");
    ShowAtNextRefresh(window);
    const QStringList lines = MemoLines(window);
    EXPECT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.first(), "line 1");
    EXPECT_EQ(lines.last(), "line 21");

    window.CloseProgress();
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressWindowTest, LinesAppearTogetherAtARefreshAndAllBeforeTheWindowCloses) {
    TFOptNoDiff window;
    window.OpenProgress();
    window.ShowProgressLine("line 1");
    EXPECT_EQ(MemoLines(window), QStringList{"Memo1"}) << "shown at the next refresh, not at once";
    window.ShowProgressLine("line 2");
    ShowAtNextRefresh(window);
    EXPECT_EQ(MemoLines(window), (QStringList{"Memo1", "line 1", "line 2"}));
    // No refresh follows this line, so it can reach the memo only through CloseProgress.
    window.ShowProgressLine("line 3");
    window.CloseProgress();
    EXPECT_EQ(MemoLines(window).last(), "line 3");
    // "Memo1" and the three lines; the log counts them whether or not a refresh came between.
    EXPECT_EQ(window.Log().Lines().size(), 4u);
}

class DuringFitTest : public ::testing::Test {
protected:
    // The order matters: form_ refers into shown_, and boxes_ is destroyed first, while the form
    // still exists.
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(DuringFitTest, ProgressWindowIsShownDuringTheFitAndClosedAtItsEnd) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    QStringList seen;
    // Must be set up before the click, which does not return until the fit has ended. The lines
    // are copied out because the window is no longer shown by then.
    DuringFit([&] { seen = MemoLines(*ShownProgressWindow()); });
    QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), "Memo1");
    EXPECT_LE(seen.size(), 21);
    EXPECT_FALSE(ShownProgressWindow());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The stop button ends the first fit where its minimiser stood; the fit's
// account says so, and the run goes on to its end.
TEST_F(DuringFitTest, StopEndsTheFitWithTheSentenceThatItWasStopped) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    DuringFit([&] { QTest::mouseClick(ShownProgressWindow()->StopButton, Qt::LeftButton); });
    QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
    ASSERT_TRUE(form_.FROC() && form_.FROC()->LastRun());
    const RunResult& run = *form_.FROC()->LastRun();
    // The equal variance fit was the one stopped, so an unequal variance report shows that the run
    // carried on after it.
    EXPECT_TRUE(run.unequalReport);
    const std::string stopped =
        "Equal variance: The minimiser was stopped before it converged; the fit went on from the point it had reached.";
    EXPECT_NE(std::find(run.warnings.begin(), run.warnings.end(), stopped), run.warnings.end());
    EXPECT_FALSE(ShownProgressWindow());
}

TEST_F(DuringFitTest, SecondCalculationRunsOnItsOwnTable) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    TFROC* second = nullptr;
    // The inner click runs a whole second calculation inside the message processing of the first.
    // DuringFit stops its timer before calling the action, so the second fit does not trigger it
    // again. FROC() then gives the second result window.
    DuringFit([&] {
        EnterTable(form_, {{"20", "30", "40", "10"}});
        QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
        second = form_.FROC();
    });
    QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
    ASSERT_TRUE(second);
    TFROC* first = nullptr;
    // The form now refers to the second window, so the first is looked up among the visible
    // top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* result = qobject_cast<TFROC*>(window);
        if (result && result != second && result->isVisible()) first = result;
    }
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->LastRun() && second->LastRun());
    EXPECT_EQ(first->LastRun()->data.NData, 2);
    EXPECT_EQ(second->LastRun()->data.NData, 1);
    EXPECT_TRUE(first->LastRun()->unequalReport);
    EXPECT_TRUE(second->LastRun()->unequalReport);
    // The first count of the first table; the second table has 20 there. Together with the row
    // counts 2 and 1 it shows that neither run read the other's table.
    EXPECT_EQ(first->LastRun()->data.YesNoise[1], 10);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DuringFitTest, ClosingTheWindowDuringItsFitLetsTheFitFinishAndKeepsNothing) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    TFROC* closed = nullptr;
    DuringFit([&] {
        closed = form_.FROC();
        // The fit that fills this window is still on the stack below. The object has to outlive
        // its closing, as the checks after the click read it again.
        closed->close();
        // The table changes under the fit as well; the fit reads its own copy.
        EnterTable(form_, {{"x", "", "", ""}});
    });
    QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->isVisible());
    EXPECT_FALSE(closed->LastRun());
    EXPECT_FALSE(closed->Image1->Picture());
    // The "x" typed during the fit is not a count, yet it raises no box, since the running fit
    // does not look at the table again.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
}  // namespace quillon::test
