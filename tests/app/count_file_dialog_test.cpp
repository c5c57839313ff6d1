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

class CountFileDialogTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Presses the button and answers its file dialog with `name` in the folder.
    void ChooseFile(QPushButton* button, const char* name) {
        const QString path = PathOf(name);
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

    void WriteFile(const char* name, const QByteArray& bytes) {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile(const char* name) {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(CountFileDialogTest, SavesTheExampleTableUnderTheNameWithCsvAdded) {
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    ChooseFile(form_.SaveButton, "a");
    EXPECT_EQ(ReadFile("a.csv"), QByteArray("10,40,35,15\r\n25,25,45,5\r\n"));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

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
    ASSERT_EQ(grid.RowCount(), 31);
    EXPECT_EQ(grid.Cells(0, 30), "  30");
    EXPECT_EQ(grid.Cells(1, 30), "30");
    EXPECT_EQ(grid.Cells(4, 1), "4");
    EXPECT_EQ(grid.Cells(1, 0), "YES/Noise");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(CountFileDialogTest, SavedTableComesBackUnchanged) {
    const CountTable table = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"1", "2", "3", "4"}};
    EnterTable(form_, table);
    ChooseFile(form_.SaveButton, "round.csv");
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

TEST_F(CountFileDialogTest, ShortLineKeepsTheRowsReadAndShowsTheListIndexError) {
    WriteFile("short.csv", "1,2,3,4\r\n5,6\r\n7,8,9,10\r\n");
    ChooseFile(form_.LoadButton, "short.csv");
    EXPECT_EQ(form_.Table(), (CountTable{{"1", "2", "3", "4"}, {"5", "6", "", ""}}));
    EXPECT_EQ(form_.StringGrid1->Cells(0, 2), "  2");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes_.Boxes()[0].text,
              "リストのインデックスが範囲を超えています (2)\n"
              "Line 2 holds 2 fields, \"5,6\"; a count file needs four counts on every line, separated by commas: "
              "YES/Noise,NO/Noise,YES/Signal,NO/Signal.");
}

TEST_F(CountFileDialogTest, CancelledDialogsChangeNothing) {
    const CountTable table = {{"10", "40", "35", "15"}};
    EnterTable(form_, table);
    for (QPushButton* button : {form_.SaveButton, form_.LoadButton}) {
        AnswerNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(form_.Table(), table);
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

}  // namespace
}  // namespace quillon::test
