// Counts past the fourth column are never dropped unseen: a pasted block
// with a text that would lie past the last column, and a count file with a
// line of more than four counts, are refused whole with a message that names
// the line and its count; the table stays as it was.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

const CountTable kTable = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};

struct PasteCase {
    const char* name;
    const char* clipboard;
    int column;           // where the paste starts, in row 1
    const char* message;  // empty when the block is pasted
    CountTable after;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteRefusalTest : public ::testing::TestWithParam<PasteCase> {
protected:
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_P(PasteRefusalTest, RefusesABlockTooWideForItsPlace) {
    const PasteCase& c = GetParam();
    EnterTable(form_, kTable);
    StringGrid& grid = *form_.StringGrid1;
    grid.SetEditorMode(false);
    grid.SetSelection({c.column, 1, c.column, 1});
    grid.setFocus();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(form_.Table(), c.after);
    if (*c.message == '\0') {
        EXPECT_TRUE(boxes_.Boxes().empty());
        return;
    }
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Message);
    EXPECT_EQ(boxes_.Boxes()[0].text, c.message);
    EXPECT_FALSE(grid.UndoStack().canUndo()) << "a refused paste is no change";
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PasteRefusalTest,
    ::testing::Values(
        PasteCase{"FiveColumns", "1\t2\t3\t4\t5\n", 1,
                  "貼り付けませんでした。貼り付ける 1 行目には値が 5 個ありますが、YES/Noise の列から右には 4 "
                  "列しかありません。",
                  kTable},
        PasteCase{"TwoColumnsIntoTheLast", "7,8\n", 4,
                  "貼り付けませんでした。貼り付ける 1 行目には値が 2 個ありますが、NO/Signal の列から右には 1 "
                  "列しかありません。",
                  kTable},
        PasteCase{"ThirdLineTooWide", "1,2,3\n4,5,6\n7,8,9,10\n", 2,
                  "貼り付けませんでした。貼り付ける 3 行目には値が 4 個ありますが、NO/Noise の列から右には 3 "
                  "列しかありません。",
                  kTable},
        PasteCase{"EmptyCellsPastTheLastColumnAreNothingToLose", "1\t2\t3\t4\t\t\n", 1, "",
                  {{"1", "2", "3", "4"}, kTable[1]}},
        PasteCase{"FitsExactlyIntoTheLastColumns", "7,8\n", 3, "", {{"10", "40", "7", "8"}, kTable[1]}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountFileRefusalTest, ALineOfFiveCountsIsNamedAndLeavesTheTableAsItWas) {
    ShownMainForm shown;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("five.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text = "10,40,35,15\r\n20,80,60,40,99\r\n";
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    EnterTable(shown.form, kTable);
    const CountTable saved = shown.form.Table();
    ClickInNextBox(QStringLiteral("保存しない"));
    ChooseInNextFileDialog(path);
    BoxRecorder boxes;
    QTest::mouseClick(shown.form.LoadButton, Qt::LeftButton);

    EXPECT_EQ(shown.form.Table(), saved);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Line 2 holds 5 fields, \"20,80,60,40,99\"; a count file needs four counts on every line, separated "
              "by commas: YES/Noise,NO/Noise,YES/Signal,NO/Signal.");
}

}  // namespace
}  // namespace quillon::test
