// Blocks of cells as spreadsheets, editors and count files put them on the
// clipboard.

#include "toolkit/qt/cell_block.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct ParseCase {
    const char* name;
    // Only a view: the literals of the table outlive it, a temporary string would not.
    std::string_view text;
    CellBlock block;
};

TEST(CellBlockTest, ParsesTabOrCommaSeparatedLines) {
    // A final line end adds no row, but an empty line between others gives a row of one empty
    // cell. Where a tab separates the cells a comma is plain text, so 1,5 stays whole.
    const ParseCase cases[] = {
        {"spreadsheet rows", "1\t2\t3\t4\n5\t6\t7\t8\n", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}},
        {"CR LF and no final line end", "1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"commas, blanks trimmed", "10, 40 ,35,15\r\n", {{"10", "40", "35", "15"}}},
        {"tabs win over commas", "1,5\t2\n", {{"1,5", "2"}}},
        {"empty cells kept", "\t\t3\n", {{"", "", "3"}}},
        {"empty comma cells kept", ",5,\n", {{"", "5", ""}}},
        {"one value", "42\n", {{"42"}}},
        {"nothing", "", {}},
        {"a line end alone", "\r\n", {}},
        {"empty line inside", "1\n\n2\n", {{"1"}, {""}, {"2"}}},
    };
    // EXPECT lets the remaining cases run after a failure, and the streamed name tells which one
    // failed.
    for (const ParseCase& c : cases) EXPECT_EQ(ParseCellBlock(c.text), c.block) << c.name;
}

TEST(CellBlockTest, OnlyMoreThanOneCellSpansCells) {
    EXPECT_FALSE(SpansCells({}));
    EXPECT_FALSE(SpansCells({{"42"}}));
    EXPECT_TRUE(SpansCells({{"1", "2"}}));
    EXPECT_TRUE(SpansCells({{"1"}, {"2"}}));
}

// The empty first cell of the second row leaves a leading tab, which parsing must turn back into a
// cell.
TEST(CellBlockTest, TabTextEndsEveryLineAndParsesBack) {
    const CellBlock block = {{"40", "35"}, {"", "45"}};
    EXPECT_EQ(CellBlockAsTabText(block), "40\t35\n\t45\n");
    EXPECT_EQ(ParseCellBlock(CellBlockAsTabText(block)), block);
}

}  // namespace
}  // namespace quillon
