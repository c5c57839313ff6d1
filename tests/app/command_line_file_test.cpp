// The count file named on the command line, as a file manager starts the
// program on it: loaded into the table, or reported with the table left as
// the program starts it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_line_file.h"
#include "app/grid_file_loading.h"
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
    // A pipe without a writer would block the program in opening it.
    const QString pipe = folder_.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray tooLong;
    for (std::size_t k = 0; k <= kMostGridRows; ++k) tooLong += "20,80,60,40\r\n";
    const Case cases[] = {
        {"missing file", folder_.filePath(QStringLiteral("absent.csv")), "File not found"},
        {"missing folder", folder_.filePath(QStringLiteral("absent/data.csv")), "Path not found"},
        {"a folder", folder_.path(), ""},
        {"a pipe", pipe, "Not a regular file (a pipe or a device): "},
        {"a device", QStringLiteral("/dev/zero"), "Not a regular file (a pipe or a device): /dev/zero"},
        {"too many rows", WriteFile(QStringLiteral("long.csv"), tooLong),
         "The file has more than 100000 rows; the table holds at most 100000"},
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

// A name is bytes to the file system: one that is no valid UTF-8 opens as
// quillon-fit opens it.
TEST_F(CommandLineFileTest, ANameThatIsNoValidTextOpens) {
    for (const char* name : {"inv\xff.csv", "latin\xe9.csv"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = QFile::encodeName(folder_.path()).toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << "10,40,35,15\r\n";
        OpenCommandLineFile(form_, path);
        EXPECT_EQ(form_.Table(), (CountTable{{"10", "40", "35", "15"}}));
        EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
    }
}

// The file is read once the window has been painted, from the event loop.
TEST_F(CommandLineFileTest, TheRawArgumentIsOpenedOnceTheEventLoopRuns) {
    const std::string path = QFile::encodeName(WriteFile(QStringLiteral("later.csv"), "1,2,3,4\r\n")).toStdString();
    OpenCommandLineFileOnceShown(form_, path.c_str());
    ExpectStartTable();
    QCoreApplication::processEvents();
    EXPECT_EQ(form_.Table(), (CountTable{{"1", "2", "3", "4"}}));
}

}  // namespace
}  // namespace quillon::test
