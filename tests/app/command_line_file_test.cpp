// The count file named on the command line, as a file manager starts the
// program on it: loaded into the table, or reported with the table left as
// the program starts it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/command_line_file.h"
#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

class CommandLineFileTest : public ::testing::Test {
protected:
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    void Open(const QString& path) { OpenCommandLineFile(form_, path); }

    // The table as the program starts it: two empty data rows.
    void ExpectStartTable() const {
        const StringGrid& grid = *form_.StringGrid1;
        ASSERT_EQ(grid.RowCount(), 3);
        for (int r = 1; r <= 2; ++r) {
            for (int c = 1; c <= 4; ++c) EXPECT_EQ(grid.Cells(c, r), "") << "cell " << c << "," << r;
        }
    }

    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

// A file manager hands over the name as it is, blanks and Japanese included.
TEST_F(CommandLineFileTest, LoadsTheNamedFileIntoTheTable) {
    const QString path = WriteFile(QString::fromUtf8("実験 1.csv"), "10,40,35,15\r\n25,25,45,5\r\n");
    Open(path);

    const StringGrid& grid = *form_.StringGrid1;
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(form_.Table(), (CountTable{{"10", "40", "35", "15"}, {"25", "25", "45", "5"}}));
    EXPECT_EQ(grid.Cells(0, 2), "  2");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(CommandLineFileTest, WithoutAFileNameTheProgramStartsWithTheEmptyTable) {
    OpenCommandLineFile(form_, QString());
    ExpectStartTable();
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(CommandLineFileTest, AnUnreadableFileShowsTheErrorAndLeavesTheEmptyTable) {
    struct Case {
        const char* what;
        QString path;
        const char* message;  // part of the error box's text
    };
    const Case cases[] = {
        {"missing file", folder_.filePath(QStringLiteral("absent.csv")), "File not found"},
        {"missing folder", folder_.filePath(QStringLiteral("absent/data.csv")), "Path not found"},
        {"a folder", folder_.path(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder boxes;
        Open(c.path);
        ExpectStartTable();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        EXPECT_NE(boxes.Boxes()[0].text.find(c.message), std::string::npos) << boxes.Boxes()[0].text;
    }
}

// A short line is reported as a load through the dialog reports it, and
// like every failed load it leaves the table as it was.
TEST_F(CommandLineFileTest, AShortLineLeavesTheStartTableAndShowsTheListIndexError) {
    Open(WriteFile(QStringLiteral("short.csv"), "1,2,3,4\r\n5,6\r\n"));
    ExpectStartTable();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text,
              "リストのインデックスが範囲を超えています (2)\n"
              "Line 2 holds 2 fields, \"5,6\"; a count file needs four counts on every line, separated by commas: "
              "YES/Noise,NO/Noise,YES/Signal,NO/Signal.");
}

}  // namespace
}  // namespace quillon::test
