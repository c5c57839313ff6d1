// The main window as the program starts it, and the add and delete buttons.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Starts at the heading row, so the first entry is the empty corner cell and row 1's label comes
// second.
std::vector<std::string> Column0(const StringGrid& grid) {
    std::vector<std::string> labels;
    for (int r = 0; r < grid.RowCount(); ++r) labels.push_back(grid.Cells(0, r));
    return labels;
}

// The first count of every data row, enough to follow rows as they move.
std::vector<std::string> FirstCounts(const StringGrid& grid) {
    // Starts at 1 to leave out the heading row.
    std::vector<std::string> counts;
    for (int r = 1; r < grid.RowCount(); ++r) counts.push_back(grid.Cells(1, r));
    return counts;
}

// The rectangle is given as column, row, column, row; this one covers the single cell in column 1.
void SelectRow(StringGrid& grid, int row) { grid.SetSelection({1, row, 1, row}); }

TEST(MainFormTest, StartsWithHeadingsTwoEmptyRowsAndTheEditorOnTheFirstCell) {
    ShownMainForm shown;
    TForm1& form = shown.form;
    const StringGrid& grid = *form.StringGrid1;

    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(grid.ColCount(), 5);
    // The heading row counts, so two data rows make three.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(Column0(grid), (std::vector<std::string>{"", "  1", "  2"}));
    const std::vector<std::string> headings = {"YES/Noise", "NO/Noise", "YES/Signal", "NO/Signal"};
    for (int c = 1; c <= 4; ++c) {
        // Column 0 holds the row labels, so column c has heading c - 1.
        EXPECT_EQ(grid.Cells(c, 0), headings[c - 1]);
        EXPECT_EQ(grid.Cells(c, 1), "");
        EXPECT_EQ(grid.Cells(c, 2), "");
        EXPECT_EQ(grid.ColWidths(c), 83);
    }
    EXPECT_EQ(grid.ColWidths(0), 64);
    EXPECT_TRUE(grid.Options().testFlag(goRangeSelect)) << "blocks are copied, pasted and cleared";
    EXPECT_TRUE(grid.Options().testFlag(goEditing));
    EXPECT_EQ(grid.Selection(), (GridRect{1, 1, 1, 1}));
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.geometry(), QRect(80, 40, 441, 321));
}

TEST(MainFormTest, ButtonsHaveTheirCaptionsPlacesAndTabOrder) {
    ShownMainForm shown;
    TForm1& form = shown.form;
    struct Expected {
        QPushButton* button;
        const char* caption;
        QRect bounds;
    };
    const Expected expected[] = {
        {form.AddButton, "追　加", {552, 32, 75, 25}},   {form.DelButton, "削　除", {552, 80, 75, 25}},
        {form.SaveButton, "保　存", {552, 152, 75, 25}}, {form.LoadButton, "読　込", {552, 200, 75, 25}},
        {form.CalcButton, "計　算", {552, 272, 75, 25}}, {form.CloseButton, "閉じる", {552, 328, 75, 25}},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.button->geometry(), e.bounds);
    }
    // Tab order 0..6: grid, add, delete, close, calculate, save, load.
    const std::vector<QWidget*> order = {form.StringGrid1, form.AddButton,  form.DelButton, form.CloseButton,
                                         form.CalcButton,  form.SaveButton, form.LoadButton};
    // Follows Qt's focus chain from the grid and skips widgets not in the list, such as inner
    // parts of the form. The chain is a ring, so the walk still collects seven entries when the
    // order is wrong, and the comparison then fails.
    std::vector<QWidget*> chain;
    for (QWidget* w = order[0]; chain.size() < order.size(); w = w->nextInFocusChain()) {
        if (std::find(order.begin(), order.end(), w) != order.end()) chain.push_back(w);
    }
    EXPECT_EQ(chain, order);
}

TEST(MainFormTest, CaptionsRenderInAJapaneseFont) {
    ShownMainForm shown;
    const QFontMetrics metrics(shown.form.AddButton->font());
    for (const char* caption : {"追　加", "削　除", "保　存", "読　込", "計　算", "閉じる"}) {
        // Goes character by character, so the wide space inside a caption must have a glyph as
        // well.
        for (QChar ch : QString::fromUtf8(caption)) EXPECT_TRUE(metrics.inFont(ch)) << caption;
    }
}

TEST(MainFormTest, TypingGoesStraightIntoTheFirstCell) {
    ShownMainForm shown;
    // Nothing is clicked first: the focus must already be in the cell editor when the window
    // appears.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, "10");
    // No Enter is pressed, so the cell has to follow each keystroke.
    EXPECT_EQ(shown.form.StringGrid1->Cells(1, 1), "10");
}

struct RowChangeCase {
    const char* name;
    std::vector<std::string> before;  // first counts of the data rows
    int selectedRow;
    bool add;  // else delete
    std::vector<std::string> after;
};

// GoogleTest finds this by its name and uses it to print a failing case by name instead of as raw
// bytes.
void PrintTo(const RowChangeCase& c, std::ostream* os) { *os << c.name; }

class RowChangeTest : public ::testing::TestWithParam<RowChangeCase> {};

TEST_P(RowChangeTest, MovesRowsAndRelabels) {
    const RowChangeCase& c = GetParam();
    ShownMainForm shown;
    TForm1& form = shown.form;
    CountTable rows;
    // Marks every cell with its row: "2" gives 2, 2b, 2c, 2d, so a row torn apart by a move would
    // show.
    for (const std::string& first : c.before) rows.push_back({first, first + "b", first + "c", first + "d"});
    EnterTable(form, rows);
    // Comes after the table is entered, since the selected row must exist by then.
    SelectRow(*form.StringGrid1, c.selectedRow);

    QTest::mouseClick(c.add ? form.AddButton : form.DelButton, Qt::LeftButton);

    const StringGrid& grid = *form.StringGrid1;
    EXPECT_EQ(FirstCounts(grid), c.after);
    for (int r = 1; r < grid.RowCount(); ++r) {
        EXPECT_EQ(grid.Cells(0, r), "  " + std::to_string(r));
        // Every cell of a row keeps its row: blank rows are blank throughout.
        const std::string& first = grid.Cells(1, r);
        // The last column is compared with the first: a row starting with "3" must end in "3d",
        // and an added row holds a single space in both.
        EXPECT_EQ(grid.Cells(4, r), first == " " ? " " : first + "d");
    }
    // The selection stays on its row number unless that row is gone. Deleting row 3 of 3 leaves a
    // RowCount of 3 with the heading, so it moves to min(3, 2) = 2; adding below row 1 keeps it at
    // 1.
    EXPECT_EQ(grid.Selection().Top, std::min(c.selectedRow, grid.RowCount() - 1));
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    AddAndDelete, RowChangeTest,
    ::testing::Values(RowChangeCase{"AddBelowFirstOfThree", {"1", "2", "3"}, 1, true, {"1", " ", "2", "3"}},
                      RowChangeCase{"AddBelowLastAppends", {"1", "2", "3"}, 3, true, {"1", "2", "3", " "}},
                      RowChangeCase{"AddBelowSecondToLast", {"1", "2", "3"}, 2, true, {"1", "2", " ", "3"}},
                      RowChangeCase{"DeleteWithOneRowDoesNothing", {"1"}, 1, false, {"1"}},
                      RowChangeCase{"DeleteSecondOfFour", {"1", "2", "3", "4"}, 2, false, {"1", "3", "4"}},
                      RowChangeCase{"DeleteLastRemovesIt", {"1", "2", "3"}, 3, false, {"1", "2"}},
                      RowChangeCase{"DeleteFirstOfTwo", {"1", "2"}, 1, false, {"2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainFormTest, AddedRowHoldsBlanksAndMakesTheRunReportAnInvalidValue) {
    ShownMainForm shown;
    TForm1& form = shown.form;
    EnterTable(form, {{"10", "40", "35", "15"}});
    SelectRow(*form.StringGrid1, 1);
    QTest::mouseClick(form.AddButton, Qt::LeftButton);
    // An added row holds one space per cell, unlike the empty strings of the rows at start-up.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(form.StringGrid1->Cells(c, 2), " ");

    // Must exist before the click, which is when the box would be shown.
    BoxRecorder boxes;
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Message);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the phrase.
    EXPECT_EQ(boxes.Boxes()[0].text.rfind("Invalid Value in the String Grid", 0), 0u);
    EXPECT_FALSE(form.FROC()) << "a table with bad cells opens no result window";
}

TEST(MainFormTest, CalculateMarksEveryBadCellAndGoesToTheFirst) {
    ShownMainForm shown;
    TForm1& form = shown.form;
    StringGrid& grid = *form.StringGrid1;
    // Row 1 has one bad cell and row 2 none. Row 3 has two faults: its noise counts add up to 0 +
    // 0 = 0, and its third count is negative.
    EnterTable(form, {{"10", "x", "35", "15"}, {"10", "40", "35", "15"}, {"0", "0", "-3", "15"}});
    BoxRecorder boxes;
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);

    EXPECT_FALSE(form.FROC());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Invalid Value in the String Grid\n"
              "Row 1, column 2 (NO/Noise): \"x\" is not a whole number.\n"
              "Row 3, columns 1 and 2: \"0\" and \"0\" leave no Noise trials.\n"
              "Row 3, column 3 (YES/Signal): \"-3\" is a negative count.");
    std::vector<std::pair<int, int>> marked;
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c) {
            if (grid.IsMarked(c, r)) marked.emplace_back(c, r);
        }
    }
    // Pairs are column, row, gathered row by row. The two zeros share one line of the message, and
    // only the first of them, column 1, is marked.
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 1}, {1, 3}, {3, 3}}));
    EXPECT_EQ(grid.Selection(), (GridRect{2, 1, 2, 1}));

    // A mended cell loses its mark; the others keep theirs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsMarked(2, 1));
    EXPECT_TRUE(grid.IsMarked(3, 3));
}

TEST(MainFormTest, ManyBadCellsAreCountedAfterTheFirstFew) {
    ShownMainForm shown;
    // Five rows of four bad cells make 20 faults.
    EnterTable(shown.form, CountTable(5, CountRow{"a", "b", "c", "d"}));
    BoxRecorder boxes;
    QTest::mouseClick(shown.form.CalcButton, Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& text = boxes.Boxes()[0].text;
    // The heading, 8 listed faults and the closing count make 10 lines, hence 9 line breaks; 20 -
    // 8 = 12 are left for "(12 more)".
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << text;
    EXPECT_TRUE(text.ends_with("\n(12 more)")) << text;
}

TEST(MainFormTest, CloseButtonClosesAnUnchangedTableWithoutAsking) {
    ShownMainForm shown;
    // Checked first because closing without a question is expected only while nothing has changed
    // since the start.
    EXPECT_FALSE(shown.form.HasUnsavedChanges());
    QTest::mouseClick(shown.form.CloseButton, Qt::LeftButton);
    EXPECT_FALSE(shown.form.isVisible());
}

}  // namespace
}  // namespace quillon::test
