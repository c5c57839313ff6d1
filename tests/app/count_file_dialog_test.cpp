// Saving and loading the count table through the file dialogs, with real
// files in a temporary folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Drives the save and load buttons of the main form through real file dialogs, then compares the
// written files byte for byte and the table cell by cell. A click returns after its dialog has
// been dealt with, so the answers to the dialog and to a question box are set up before the click
// that needs them. The form, the folder and the box recorder live as long as one test, so a test
// with several loads finds the boxes of its earlier loads in the same list.
class CountFileDialogTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Presses the button and answers its file dialog with `name` in the
    // folder; a load over unsaved changes discards them when asked.
    void ChooseFile(QPushButton* button, const char* name) {
        // Copied into the lambda below, which runs later, while the click has the dialog open.
        const QString path = PathOf(name);
        // The question comes up during the click at the end, so its answer must be waiting by
        // then. A save, or a load over a saved table, gets no answer prepared.
        if (button == form_.LoadButton && form_.HasUnsavedChanges()) ClickInNextBox(QStringLiteral("保存しない"));
        AnswerNextDialog<QFileDialog>([path](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("ファイル名"));
            EXPECT_EQ(dialog.nameFilters(), QStringList{"CSV files (*.csv)"});
            // Typed into the name box and confirmed, as a user does.
            auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nameBox);
            nameBox->setText(path);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. The QFile
    // destructor closes the file and so flushes it before a load reads it.
    void WriteFile(const char* name, const QByteArray& bytes) {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns a value, which rules out ASSERT_TRUE; a file that cannot be opened is recorded as a
    // failure and gives an empty array.
    QByteArray ReadFile(const char* name) {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    QTemporaryDir folder_;
    ShownMainForm shown_;
    // Refers into shown_, so shown_ has to be declared first.
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(CountFileDialogTest, SavesTheExampleTableUnderTheNameWithCsvAdded) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    ChooseFile(form_.SaveButton, "a");
    // The typed name "a" gains the extension, and the last line ends in CRLF like the one before
    // it.
    EXPECT_EQ(ReadFile("a.csv"), QByteArray("10,40,35,15\r\n25,25,45,5\r\n"));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A cell holding one blank is written as an empty field, so four of them leave just the three
// separators. The extension is recognised in capitals too: b.CSV does not become b.CSV.csv.
TEST_F(CountFileDialogTest, SavesAnAddedRowAsThreeCommasAndKeepsACsvName) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {" ", " ", " ", " "}});
    ChooseFile(form_.SaveButton, "b.CSV");
    EXPECT_EQ(ReadFile("b.CSV"), QByteArray("10,40,35,15\r\n,,,\r\n"));
}

TEST_F(CountFileDialogTest, LoadReplacesTheRowsAndRelabelsThem) {
    QByteArray lines;
    for (int i = 1; i <= 30; ++i) lines += QByteArray::number(i) + ",2,3,4\r\n";
    WriteFile("thirty.csv", lines);
    ChooseFile(form_.LoadButton, "thirty.csv");

    const StringGrid& grid = *form_.StringGrid1;
    // 30 loaded lines and the heading row, which is row 0. Cells takes the column first, so
    // Cells(0, 30) is the label of the last row.
    ASSERT_EQ(grid.RowCount(), 31);
    EXPECT_EQ(grid.Cells(0, 30), "  30");
    EXPECT_EQ(grid.Cells(1, 30), "30");
    EXPECT_EQ(grid.Cells(4, 1), "4");
    EXPECT_EQ(grid.Cells(1, 0), "YES/Noise");
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_FALSE(form_.HasUnsavedChanges()) << "a loaded table closes without asking";
}

TEST_F(CountFileDialogTest, SavedTableComesBackUnchanged) {
    const CountTable table = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"1", "2", "3", "4"}};
    EnterTable(form_, table);
    ChooseFile(form_.SaveButton, "round.csv");
    // Makes the table differ from the file, so the comparison at the end can hold only if the load
    // brought the rows back.
    EnterTable(form_, {{"x", "", "", ""}});
    ChooseFile(form_.LoadButton, "round.csv");
    EXPECT_EQ(form_.Table(), table);
}

TEST_F(CountFileDialogTest, MissingFileLeavesTheTableAndShowsTheError) {
    const CountTable table = {{"10", "40", "35", "15"}};
    EnterTable(form_, table);
    ChooseFile(form_.LoadButton, "absent.csv");
    EXPECT_EQ(form_.Table(), table);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Error);
    EXPECT_NE(boxes_.Boxes()[0].text.find("File not found"), std::string::npos);
}

// The number in the message is how many fields the line has, which is also the index, counted from
// 0, of the first one lacking: "5,6" fills 0 and 1, so 2 is out of range. An empty file and a
// blank last line both give 0. In short.csv the first line is good, so rows taken over before the
// bad line was met would show in the table.
TEST_F(CountFileDialogTest, FailedLoadsLeaveTheTableExactlyAsItWasAndShowTheListIndexError) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"short.csv", "1,2,3,4\r\n5,6\r\n7,8,9,10\r\n", "リストのインデックスが範囲を超えています (2)"},
        {"empty.csv", "", "リストのインデックスが範囲を超えています (0)"},
        {"blank_end.csv", "1,2,3,4\r\n\r\n", "リストのインデックスが範囲を超えています (0)"},
    };
    // Text, a single blank and an empty cell in the last row show that cells are kept literally,
    // not merely as numbers.
    const CountTable table = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"x", " ", "", "7"}};
    EnterTable(form_, table);
    for (const auto& c : cases) {
        WriteFile(c.name, c.bytes);
        ChooseFile(form_.LoadButton, c.name);
        EXPECT_EQ(form_.Table(), table) << c.name;
        EXPECT_EQ(form_.StringGrid1->RowCount(), 4) << c.name;
        EXPECT_EQ(form_.StringGrid1->Cells(0, 3), "  3") << c.name;
        ASSERT_FALSE(boxes_.Boxes().empty()) << c.name;
        EXPECT_EQ(boxes_.Boxes().back().kind, BoxKind::Error);
        // The first line is the list index error; the second says what the line holds.
        EXPECT_EQ(boxes_.Boxes().back().text.rfind(c.message, 0), 0u) << boxes_.Boxes().back().text;
    }
    EXPECT_TRUE(form_.HasUnsavedChanges()) << "the typed table is still not saved";
}

TEST_F(CountFileDialogTest, SavingOverAnExistingFileAsksFirst) {
    WriteFile("old.csv", "1,2,3,4\r\n");
    EnterTable(form_, {{"10", "40", "35", "15"}});
    // Declining comes first, while old.csv still holds 1,2,3,4 and the table is unsaved; the
    // second pass then replaces that same file and clears the unsaved state.
    for (const bool replace : {false, true}) {
        // The dialog asks about the name the file is saved under: "old"
        // becomes old.csv.
        AskedBox asked;
        ClickInNextBox(QString::fromUtf8(replace ? "置き換える" : "キャンセル"), &asked);
        const QString path = PathOf("old");
        AnswerNextDialog<QFileDialog>([path](QFileDialog& dialog) {
            auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nameBox);
            nameBox->setText(path);
            QTest::keyClick(nameBox, Qt::Key_Return);
            // Declined: the dialog stays open for another name.
            if (dialog.isVisible()) dialog.reject();
        });
        QTest::mouseClick(form_.SaveButton, Qt::LeftButton);
        EXPECT_TRUE(asked.text.contains(QStringLiteral("old.csv"))) << asked.text.toStdString();
        EXPECT_EQ(ReadFile("old.csv"), replace ? QByteArray("10,40,35,15\r\n") : QByteArray("1,2,3,4\r\n"));
        EXPECT_EQ(form_.HasUnsavedChanges(), !replace);
    }
}

TEST_F(CountFileDialogTest, CancelledDialogsChangeNothing) {
    const CountTable table = {{"10", "40", "35", "15"}};
    EnterTable(form_, table);
    for (QPushButton* button : {form_.SaveButton, form_.LoadButton}) {
        // The cancelled save left the table unsaved, so the load asks about it before its own
        // dialog opens.
        if (button == form_.LoadButton) ClickInNextBox(QStringLiteral("保存しない"));
        AnswerNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(form_.Table(), table);
    // A cancelled save must not leave even an empty file behind.
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

}  // namespace
}  // namespace quillon::test
