// The table acts on what the user sees selected, and every change can be
// taken back: a click selects its cell alone (also inside a selected block)
// and never edits it, so typing after it replaces the count; F2 and a double
// click edit the count keeping its text;
// Shift+click extends from the cell last clicked, paste, Delete and 削除 act
// on the selection, and Ctrl+Z / Ctrl+Y undo and redo typing, paste, Delete,
// added and deleted rows and a load, one change at a time.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <string_view>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Plays lists of user actions on the count table and checks the result, then undoes and redoes all
// of it. Each case holds a starting table, its steps, and the table, selection and number of
// changes expected afterwards. The fixture turns a step into real mouse and key events on the
// shown form, except for a load, which calls the form directly. One parameterised test runs the
// cases, so a new behaviour is covered by adding an entry to the case list. Columns and rows count
// from 1 here, because row 0 and column 0 of the grid hold headings.
enum class Act { Click, ShiftClick, DoubleClick, Type, Key, Paste, Add, Delete, Load };

// Which fields count depends on `act`: clicks use col and row, Key uses key, and Type, Paste and
// Load use text. For a double click, text is not typed but says where in the cell to press.
struct Step {
    Act act;
    int col = 0;
    int row = 0;
    const char* text = "";
    Qt::Key key = Qt::Key_unknown;
};

Step Click(int col, int row) { return {Act::Click, col, row}; }
Step ShiftClick(int col, int row) { return {Act::ShiftClick, col, row}; }
// A double click on the cell's left edge, before its text, or on its centre,
// after a short text.
Step DoubleClickBefore(int col, int row) { return {Act::DoubleClick, col, row, "before"}; }
// Only "before" is compared for in Do; another text, such as this one, means the centre of the
// cell.
Step DoubleClickAfter(int col, int row) { return {Act::DoubleClick, col, row, "after"}; }
// Typed into the selected cell, which opens its editor, then committed with Enter.
Step Type(const char* text) { return {Act::Type, 0, 0, text}; }
Step Key(Qt::Key key) { return {Act::Key, 0, 0, "", key}; }
Step Paste(const char* text) { return {Act::Paste, 0, 0, text}; }
Step AddRow() { return {Act::Add}; }
Step DeleteRows() { return {Act::Delete}; }
Step Load(const char* text) { return {Act::Load, 0, 0, text}; }

struct GridCase {
    const char* name;
    CountTable start;
    std::vector<Step> steps;
    CountTable after;
    // Left column, top row, right column, bottom row, both ends included: {2, 2, 3, 4} is columns
    // 2 to 3 of rows 2 to 4.
    GridRect selection;
    // How many Ctrl+Z take the table back to `start`.
    int changes;
};

// Found by GoogleTest through overloading, so that a failure prints the case's name instead of the
// bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

constexpr QKeyCombination kUndo(Qt::ControlModifier, Qt::Key_Z);
constexpr QKeyCombination kRedo(Qt::ControlModifier, Qt::Key_Y);
// The second shortcut for redo; the test alternates between the two.
constexpr QKeyCombination kRedoToo(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);

const CountTable kSix = {{"11", "12", "13", "14"}, {"21", "22", "23", "24"}, {"31", "32", "33", "34"},
                         {"41", "42", "43", "44"}, {"51", "52", "53", "54"}, {"61", "62", "63", "64"}};
// A 6x4 block as a spreadsheet copies it.
constexpr const char* kSixByFour = "1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12\n13\t14\t15\t16\n17\t18\t19\t20\n21\t22\t23\t24\n";
// What kSixByFour leaves when pasted at column 1, row 1 of a table of six rows: every count is
// replaced and no row is added.
const CountTable kSixPasted = {{"1", "2", "3", "4"},     {"5", "6", "7", "8"},     {"9", "10", "11", "12"},
                               {"13", "14", "15", "16"}, {"17", "18", "19", "20"}, {"21", "22", "23", "24"}};
const CountTable kTwo = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};
// One row, so that Enter after typing keeps the edited cell selected.
const CountTable kOne = {{"20", "40", "35", "15"}};

// Works on its own copy, so calls can be nested to change several cells. With(kSix, 2, 3, "99")
// sets table[2][1], turning "32" into "99".
CountTable With(CountTable table, int col, int row, const char* text) {
    table[row - 1][col - 1] = text;
    return table;
}

// The order of `rows` matters because each erase moves the later rows up. {4, 3, 2} on six rows
// leaves rows 1, 5 and 6; {2, 3, 4} would take out rows 2, 4 and 6 instead.
CountTable Without(CountTable table, std::initializer_list<int> rows) {
    // Rows counted from 1, given from the bottom up.
    for (const int row : rows) table.erase(table.begin() + (row - 1));
    return table;
}

// `changes` counts steps that alter the table; clicks and abandoned edits add nothing. The last
// case has six: typing 3, the paste, the added row, typing 1, the Delete key and the deleted row.
// After a row deletion one cell stays selected, moved up if its row is gone: deleting rows 5 and 6
// of six selects row 4. Cases that end with Type do so in the last row, so that the closing Enter
// does not move the selection off the edited cell.
const GridCase kCases[] = {
    {"ClickInsideAPastedBlockThenPastePastesThere",
     kSix,
     {Click(1, 1), Paste(kSixByFour), Click(2, 3), Paste("99")},
     With(kSixPasted, 2, 3, "99"),
     {2, 3, 2, 3},
     2},
    {"ClickInsideABlockThenEscapeThenDeleteClearsThatCell",
     kSix,
     {Click(1, 1), Paste(kSixByFour), Click(2, 3), Click(2, 3), Key(Qt::Key_Escape), Key(Qt::Key_Delete)},
     With(kSixPasted, 2, 3, ""),
     {2, 3, 2, 3},
     2},
    {"ShiftClickExtendsAndDeleteClearsTheBlock",
     kSix,
     {Click(2, 2), ShiftClick(3, 4), Key(Qt::Key_Delete)},
     With(With(With(With(With(With(kSix, 2, 2, ""), 3, 2, ""), 2, 3, ""), 3, 3, ""), 2, 4, ""), 3, 4, ""),
     {2, 2, 3, 4},
     1},
    {"ShiftClickUpwardsKeepsTheClickedCellAsAnchor",
     kSix,
     {Click(3, 4), ShiftClick(4, 5), ShiftClick(1, 2)},
     kSix,
     {1, 2, 3, 4},
     0},
    {"DeleteButtonRemovesTheRowClickedInsideABlock",
     kSix,
     {Click(1, 1), Paste(kSixByFour), Click(2, 3), DeleteRows()},
     Without(kSixPasted, {3}),
     {2, 3, 2, 3},
     2},
    {"DeleteButtonRemovesEverySelectedRow",
     kSix,
     {Click(1, 2), ShiftClick(3, 4), DeleteRows()},
     Without(kSix, {4, 3, 2}),
     {1, 2, 1, 2},
     1},
    {"DeleteButtonOnTheLastRowsRemovesThem",
     kSix,
     {Click(4, 5), ShiftClick(4, 6), DeleteRows()},
     Without(kSix, {6, 5}),
     {4, 4, 4, 4},
     1},
    {"DeleteButtonOnEveryRowLeavesOneEmptyRow",
     kTwo,
     {Click(1, 1), ShiftClick(4, 2), DeleteRows()},
     {{"", "", "", ""}},
     {1, 1, 1, 1},
     1},
    {"AddButtonPutsABlankRowBelowTheClickedRow",
     kTwo,
     {Click(3, 1), AddRow()},
     {kTwo[0], {" ", " ", " ", " "}, kTwo[1]},
     {3, 1, 3, 1},
     1},
    {"TypingIsOneChangePerCell",
     kTwo,
     {Click(2, 1), Type("77"), Click(3, 2), Type("9")},
     With(With(kTwo, 2, 1, "77"), 3, 2, "9"),
     {3, 2, 3, 2},
     2},
    {"TypingAfterAClickReplacesTheCount",
     kTwo,
     {Click(1, 2), Type("35")},
     With(kTwo, 1, 2, "35"),
     {1, 2, 1, 2},
     1},
    {"TypingAfterASecondClickOnTheCurrentCellReplacesTheCount",
     kOne,
     {Click(1, 1), Click(1, 1), Type("35")},
     With(kOne, 1, 1, "35"),
     {1, 1, 1, 1},
     1},
    {"TypingAfterALoadAndAClickOnTheFirstCountReplacesIt",
     kTwo,
     {Load("20,40,35,15\r\n"), Click(1, 1), Type("35")},
     With(kOne, 1, 1, "35"),
     {1, 1, 1, 1},
     2},
    {"TypingInsideASelectedBlockReplacesTheClickedCount",
     kSix,
     {Click(1, 5), ShiftClick(3, 6), Click(2, 6), Type("7")},
     With(kSix, 2, 6, "7"),
     {2, 6, 2, 6},
     1},
    {"F2EditsKeepingTheText",
     kTwo,
     {Click(2, 2), Key(Qt::Key_F2), Type("5")},
     With(kTwo, 2, 2, "255"),
     {2, 2, 2, 2},
     1},
    {"DoubleClickAfterTheTextEditsKeepingIt",
     kTwo,
     {DoubleClickAfter(3, 2), Type("1")},
     With(kTwo, 3, 2, "451"),
     {3, 2, 3, 2},
     1},
    {"DoubleClickBeforeTheTextPutsTheCaretThere",
     kOne,
     {Click(1, 1), DoubleClickBefore(1, 1), Type("1")},
     With(kOne, 1, 1, "120"),
     {1, 1, 1, 1},
     1},
    {"ClickOnAnotherCellEndsAnEditAndTypingReplacesThere",
     kTwo,
     {Click(1, 1), Key(Qt::Key_F2), Key(Qt::Key_9), Click(2, 2), Type("8")},
     With(With(kTwo, 1, 1, "109"), 2, 2, "8"),
     {2, 2, 2, 2},
     2},
    {"TypingThenEscapeLeavesNoChange",
     kTwo,
     {Click(2, 1), Key(Qt::Key_5), Key(Qt::Key_Escape)},
     kTwo,
     {2, 1, 2, 1},
     0},
    {"PastedRowsPastTheLastAreAdded",
     kTwo,
     {Click(1, 2), Paste("1,2,3,4\n5,6,7,8\n9,10,11,12\n")},
     {kTwo[0], {"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}},
     {1, 2, 4, 4},
     1},
    {"TabOnTheLastCellAddsARow",
     kTwo,
     {Click(4, 2), Key(Qt::Key_Tab)},
     {kTwo[0], kTwo[1], {"", "", "", ""}},
     {1, 3, 1, 3},
     1},
    {"LoadReplacesTheTable",
     kTwo,
     {Load("1,2,3,4\r\n5,6,7,8\r\n9,9,9,9\r\n")},
     {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "9", "9", "9"}},
     {1, 1, 1, 1},
     1},
    {"EveryKindInARow",
     kTwo,
     {Click(1, 1), Type("3"), Click(1, 2), Paste("7\t7"), AddRow(), Click(4, 3), Type("1"), Click(2, 1),
      Key(Qt::Key_Delete), Click(1, 1), DeleteRows()},
     {{"7", "7", "45", "5"}, {" ", " ", " ", "1"}},
     {1, 1, 1, 1},
     6},
};

class GridChangesTest : public ::testing::TestWithParam<GridCase> {
protected:
    // Keys are sent to the widget with the focus, and there is none until the window is active.
    // The editor is closed so that each case starts with a selected cell and not inside an edit.
    void SetUp() override {
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
        grid_.SetEditorMode(false);
    }

    // The model leaves out the headings and counts from 0, so grid cell (1, 1) is model index (0,
    // 0). Scrolling comes first, because the rectangle is given in viewport coordinates and a
    // hidden row would lie outside it.
    QPoint CellCentre(int col, int row) {
        const QModelIndex index = grid_.model()->index(row - 1, col - 1);
        grid_.scrollTo(index);
        return grid_.visualRect(index).center();
    }

    // An ASSERT in here leaves only this function; the test records the failure and goes on to the
    // next step.
    void Do(const Step& step) {
        switch (step.act) {
            case Act::Click:
            case Act::ShiftClick: {
                const Qt::KeyboardModifiers modifiers =
                    step.act == Act::ShiftClick ? Qt::ShiftModifier : Qt::NoModifier;
                QTest::mouseClick(grid_.viewport(), Qt::LeftButton, modifiers, CellCentre(step.col, step.row));
                // Two clicks in a row must not count as a double-click.
                QTest::qWait(QApplication::doubleClickInterval() + 10);
                break;
            }
            case Act::DoubleClick: {
                const QRect cell = grid_.visualRect(grid_.model()->index(step.row - 1, step.col - 1));
                const bool before = std::string_view(step.text) == "before";
                // One pixel inside the left edge lies ahead of the text, while the centre lies
                // behind a short one. Typing 1 therefore gives "120" from "20" in the first case
                // and "451" from "45" in the second.
                QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, Qt::NoModifier,
                                   before ? QPoint(cell.left() + 1, cell.center().y()) : cell.center());
                // Keeps a click in the next step from being taken together with this double click.
                QTest::qWait(QApplication::doubleClickInterval() + 10);
                ASSERT_TRUE(grid_.EditorMode()) << "a double click edits";
                break;
            }
            case Act::Type:
                // The focus is looked up again for each character, because the first one opens the
                // cell's editor and the rest have to go there. After F2 the editor is open
                // already, so "5" is added to "25" and gives "255".
                for (const char* c = step.text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                break;
            case Act::Key: QTest::keyClick(QApplication::focusWidget(), step.key); break;
            case Act::Paste:
                // Through the real clipboard and Ctrl+V, so that splitting at tabs, commas and
                // line ends is tested along with the shortcut.
                QGuiApplication::clipboard()->setText(QString::fromUtf8(step.text));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                break;
            case Act::Add: QTest::mouseClick(form_.AddButton, Qt::LeftButton); break;
            case Act::Delete: QTest::mouseClick(form_.DelButton, Qt::LeftButton); break;
            case Act::Load: {
                // The same name serves for each load in a case; opening it with WriteOnly empties
                // what an earlier step wrote.
                QFile file(folder_.filePath(QStringLiteral("loaded.csv")));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_EQ(file.write(step.text), static_cast<qint64>(std::strlen(step.text)));
                // Closed before the load, since written bytes may still sit in the buffer until
                // then.
                file.close();
                // Skips the file dialog, which is not under test here.
                form_.LoadFile(LocalName(file.fileName()));
                break;
            }
        }
    }

    void PressOnForm(QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    }

    // Checks the row headings along with the counts. They must read 1, 2, 3 from the top again
    // after rows were added, deleted or brought back, each with two spaces in front.
    void ExpectTable(const CountTable& table, const std::string& when) {
        EXPECT_EQ(form_.Table(), table) << when;
        for (int r = 1; r < grid_.RowCount(); ++r) {
            EXPECT_EQ(grid_.Cells(0, r), "  " + std::to_string(r)) << when;
        }
    }

    // form_ and grid_ are references into shown_, so shown_ has to stay declared before them.
    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    StringGrid& grid_ = *form_.StringGrid1;
    BoxRecorder boxes_;
};

TEST_P(GridChangesTest, ActsOnTheSelectionAndUndoesAndRedoesEachChange) {
    const GridCase& c = GetParam();
    // Writes the cells directly and must leave nothing to undo, or the extra undo further down
    // would go back past the starting table.
    EnterTable(form_, c.start);
    for (const Step& step : c.steps) Do(step);
    ExpectTable(c.after, "after the steps");
    EXPECT_EQ(grid_.Selection(), c.selection);
    EXPECT_TRUE(boxes_.Boxes().empty());

    for (int i = 0; i < c.changes; ++i) PressOnForm(kUndo);
    ExpectTable(c.start, "after undoing every change");
    // With the history used up, Ctrl+Z must leave the table alone. In cases with no changes this
    // is the only undo pressed.
    PressOnForm(kUndo);
    ExpectTable(c.start, "after one undo more than there were changes");

    // Even turns press Ctrl+Y and odd ones Ctrl+Shift+Z, so a case with two or more changes tries
    // both on one history.
    for (int i = 0; i < c.changes; ++i) {
        PressOnForm(i % 2 == 0 ? kRedo : kRedoToo);
    }
    ExpectTable(c.after, "after redoing every change");
    // Redo has to bring back the selection as well as the counts.
    EXPECT_EQ(grid_.Selection(), c.selection);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Grid, GridChangesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon::test
