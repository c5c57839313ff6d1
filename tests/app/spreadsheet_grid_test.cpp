// The count table works as a spreadsheet: blocks pasted from the clipboard
// (tab- or comma-separated) with or without the editor open, the selected
// block copied and cleared, Escape, Enter, Tab on the last cell, Ctrl+Tab
// out of the grid, and the main window's shortcuts.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Holds a shown main window, its count table and a recorder for message boxes. In the table, row 0
// holds the headings and column 0 the row labels, so the counts lie in columns 1 to 4 from row 1
// on. A GridRect is given as left column, top row, right column, bottom row: {2, 1, 3, 2} is the
// second and third counts of the first two rows.
class SpreadsheetGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests send keys to the application's focus widget, which is null until one of its
        // windows is active. The assertion ends the test here rather than letting a key go to
        // nothing.
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    // Leaves the editor and selects `cells`, as a click and a drag would.
    void Select(const GridRect& cells) {
        // Closing the editor and giving the grid the focus makes the next KeyToFocus reach the
        // grid itself instead of a line edit still open on another cell.
        grid_.SetEditorMode(false);
        grid_.SetSelection(cells);
        grid_.setFocus();
    }

    // Opens the editor on (col, row) and returns it.
    QLineEdit* EditCell(int col, int row) {
        Select({col, row, col, row});
        grid_.SetEditorMode(true);
        // The editor is found through the focus, so the cast gives null when anything else holds
        // it. That failure is not fatal here: callers assert on the returned pointer before using
        // it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_TRUE(editor) << "no editor on (" << col << ", " << row << ")";
        return editor;
    }

    static void PutOnClipboard(const char* text) { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); }
    // Looks up the focus anew for each key, so a series of calls follows it from the grid into an
    // editor and on to the next cell.
    static void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (int r = 1; r < grid_.RowCount(); ++r) labels.push_back(grid_.Cells(0, r));
        return labels;
    }

    ShownMainForm shown_;
    // form_ and grid_ refer into shown_, so shown_ must stay declared before them.
    TForm1& form_ = shown_.form;
    StringGrid& grid_ = *form_.StringGrid1;
    BoxRecorder boxes_;
};

TEST_F(SpreadsheetGridTest, CtrlVPastesATabSeparatedBlockAtTheSelectedCell) {
    EnterTable(form_, {{"a", "b", "c", "d"}, {"", "", "", ""}, {"", "", "", ""}, {"e", "f", "g", "h"}});
    // The newline after the last line ends that line and starts no fourth one: three lines from
    // row 2 fill rows 2 to 4.
    PutOnClipboard("1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12\n");
    Select({1, 2, 1, 2});
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    // The row above the paste is untouched, while the old counts in row 4 are overwritten.
    EXPECT_EQ(form_.Table(),
              (CountTable{{"a", "b", "c", "d"}, {"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}));
    EXPECT_EQ(grid_.Selection(), (GridRect{1, 2, 4, 4})) << "the pasted block is selected";
}

TEST_F(SpreadsheetGridTest, BlockPastedInTheEditorFillsItsCellsAndAddsRows) {
    EnterTable(form_, {{"a", "b", "c", "d"}, {"", "", "", ""}});
    // Comma-separated, with Windows line ends and blanks around one value. The table below must
    // hold a plain 25 there, without the blanks or a carriage return.
    PutOnClipboard("10,40,35,15\r\n25, 25 ,45,5\r\n30,20,40,10\r\n");
    QLineEdit* editor = EditCell(1, 2);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // The paste starts on row 2 of a two-row table and needs rows 2 to 4, so two rows are added
    // and labelled in sequence.
    EXPECT_EQ(form_.Table(),
              (CountTable{
                  {"a", "b", "c", "d"}, {"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"30", "20", "40", "10"}}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"  1", "  2", "  3", "  4"}));
    EXPECT_FALSE(grid_.EditorMode());
}

TEST_F(SpreadsheetGridTest, SingleValuePastedInTheEditorGoesIntoItsText) {
    EnterTable(form_, {{"1", "b", "c", "d"}});
    // With no tab, comma or line end the text is one value, so it is inserted at the cursor and
    // the row count stays at the heading plus one.
    PutOnClipboard("23");
    QLineEdit* editor = EditCell(1, 1);
    ASSERT_TRUE(editor);
    // Puts the cursor behind the 1 and drops any selection; a paste over selected text would
    // replace it and leave 23.
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid_.Cells(1, 1), "123");
    EXPECT_EQ(grid_.RowCount(), 2);
}

TEST_F(SpreadsheetGridTest, CtrlCCopiesTheSelectedBlockAsTabSeparatedText) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"1", "2", "3", "4"}});
    Select({2, 1, 3, 2});
    KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    // Columns 2 and 3 of rows 1 and 2. Each line ends with a newline, the last one too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("40\t35\n25\t45\n"));
    // What is copied pastes back as it was.
    Select({1, 3, 1, 3});
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    // The block is two columns wide, so the third and fourth counts of the row keep their values.
    EXPECT_EQ(form_.Table()[2], (CountRow{"40", "35", "3", "4"}));
}

TEST_F(SpreadsheetGridTest, ShiftArrowsSelectABlockThatDeleteClears) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    Select({2, 1, 2, 1});
    KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
    KeyToFocus(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid_.Selection(), (GridRect{2, 1, 3, 2}));
    // Delete empties the texts of the selected cells only; both rows and their outer counts
    // remain.
    KeyToFocus(Qt::Key_Delete);
    EXPECT_EQ(form_.Table(), (CountTable{{"10", "", "", "15"}, {"25", "", "", "5"}}));
}

TEST_F(SpreadsheetGridTest, EscapeCancelsTheEditAndEnterCommitsAndMovesDown) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    QLineEdit* editor = EditCell(1, 1);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "99");
    // Typing is written through to the cell at once, so Escape has to put back the text from
    // before the edit, here 10, and not merely close the editor.
    EXPECT_EQ(grid_.Cells(1, 1), "99") << "the cell follows the editor";
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid_.Cells(1, 1), "10");
    EXPECT_FALSE(grid_.EditorMode());

    editor = EditCell(2, 1);
    ASSERT_TRUE(editor);
    // Selects the old text so that the typed 7 replaces it wherever the editor placed its cursor.
    editor->selectAll();
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid_.Cells(2, 1), "7");
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(grid_.Selection(), (GridRect{2, 2, 2, 2}));
    // Enter on a selected cell moves down too; on the last row it stays.
    KeyToFocus(Qt::Key_Return);
    EXPECT_EQ(grid_.Selection(), (GridRect{2, 2, 2, 2}));
}

TEST_F(SpreadsheetGridTest, TabOnTheLastCellAddsARowInsteadOfWrapping) {
    EnterTable(form_, {{"10", "40", "35", "15"}});
    for (const bool inEditor : {true, false}) {
        // Taken anew in each pass because the pass before added a row: 1 the first time, 2 the
        // second.
        const int last = grid_.RowCount() - 1;
        if (inEditor) {
            ASSERT_TRUE(EditCell(4, last));
        } else {
            Select({4, last, 4, last});
        }
        KeyToFocus(Qt::Key_Tab);
        // `last` is an index and RowCount a count that includes the heading: from last = 1 the
        // table had 2 rows and must now have 3.
        ASSERT_EQ(grid_.RowCount(), last + 2) << "in editor: " << inEditor;
        EXPECT_EQ(grid_.Cells(0, last + 1), "  " + std::to_string(last + 1));
        EXPECT_EQ(grid_.Selection(), (GridRect{1, last + 1, 1, last + 1}));
        EXPECT_EQ(grid_.Cells(1, 1), "10") << "the first count is never reached";
    }
    EXPECT_EQ(form_.Table().back(), (CountRow{"", "", "", ""}));
}

TEST_F(SpreadsheetGridTest, CtrlTabLeavesTheGridForTheButtons) {
    // No table is entered and nothing selected before this, since Select would close the editor
    // that the window opened with.
    ASSERT_TRUE(grid_.EditorMode()) << "the editor is open at start";
    KeyToFocus(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form_.AddButton);
    EXPECT_FALSE(grid_.EditorMode());
}

TEST_F(SpreadsheetGridTest, CtrlSAndCtrlOOpenTheSaveAndOpenDialogs) {
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_O}) {
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
        // The shortcut reaches only the active window: under load the last
        // dialog can still be on its way out when the window says it is active.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() == &form_;
        }));
        // Stays empty unless a dialog was answered, which tells a missing dialog from one of the
        // wrong kind.
        std::optional<QFileDialog::AcceptMode> mode;
        // Must be set up before the key is sent: the dialog is answered while keyClick is still
        // running, and `mode` is checked right after it.
        AnswerNextDialog<QFileDialog>([&mode](QFileDialog& dialog) {
            mode = dialog.acceptMode();
            dialog.reject();
        });
        QTest::keyClick(&form_, key, Qt::ControlModifier);
        // The answer must not wait for a later test's dialog.
        ASSERT_TRUE(mode) << "no dialog for Ctrl+" << char(key);
        EXPECT_EQ(*mode, key == Qt::Key_S ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    }
}

TEST_F(SpreadsheetGridTest, F2EditsTheCellKeepingItsText) {
    EnterTable(form_, {{"12", "40", "35", "15"}});
    Select({1, 1, 1, 1});
    KeyToFocus(Qt::Key_F2);
    ASSERT_TRUE(grid_.EditorMode());
    // F2 has moved the focus to the editor, so this key lands there, behind the 12. Had the old
    // text been selected, the cell would end as 3.
    KeyToFocus(Qt::Key_3);
    KeyToFocus(Qt::Key_Return);
    EXPECT_EQ(grid_.Cells(1, 1), "123");
}

TEST_F(SpreadsheetGridTest, EnterClicksTheFocusedButton) {
    EnterTable(form_, {{"10", "40", "35", "15"}});
    // Qt has two keys here: Key_Return on the main block and Key_Enter on the keypad, the latter
    // sent with the keypad modifier. The added row shows that the button was clicked.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int rows = grid_.RowCount();
        form_.AddButton->setFocus();
        QTest::keyClick(form_.AddButton, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(grid_.RowCount(), rows + 1);
    }
}

// Typing a table as a user does, cell by cell with Enter and Tab, clicking
// between the cells and into the editor, leaves nothing on standard error.
TEST_F(SpreadsheetGridTest, TypingAndCommittingCellsRaisesNoQtWarning) {
    // Static because qInstallMessageHandler takes a plain function pointer: the lambda may not
    // capture, but it can name a static. Being static it also outlives one run of the test, hence
    // the clear.
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(text.toStdString());
    });
    for (int row = 1; row <= 2; ++row) {
        // Only the first cell of each row is selected by hand. Tab has to carry the typing through
        // the other three, and a digit has to start an edit without F2.
        Select({1, row, 1, row});
        for (int col = 1; col <= 4; ++col) {
            KeyToFocus(Qt::Key_1);
            KeyToFocus(col < 4 ? Qt::Key_Tab : Qt::Key_Return);
        }
    }
    Select({2, 1, 2, 1});
    KeyToFocus(Qt::Key_F2);
    // The model's index takes the row first, unlike GridRect. visualRect answers in viewport
    // coordinates, so the click is sent to the viewport and not to the grid.
    const QRect other = grid_.visualRect(grid_.model()->index(1, 2));
    QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::NoModifier, other.center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Restored before the checks, so that messages of later tests do not end up in this list.
    qInstallMessageHandler(previous);
    // Compared with an empty list instead of calling empty(), so that a failure prints the
    // warnings.
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_EQ(form_.Table(), (CountTable{{"1", "1", "1", "1"}, {"1", "1", "1", "1"}}));
}

TEST_F(SpreadsheetGridTest, F9Calculates) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    KeyToFocus(Qt::Key_F9);
    ASSERT_TRUE(form_.FROC());
    // Checked straight after the key, so the calculation must be finished when keyClick returns.
    EXPECT_TRUE(form_.FROC()->LastRun());
}

}  // namespace
}  // namespace quillon::test
