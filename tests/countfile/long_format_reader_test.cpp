// Long-format count data read table by table: grouping columns, count
// columns by name, and every fault with its line and column.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "countfile/csv_format_error.h"
#include "countfile/long_format_reader.h"

namespace quillon {
namespace {

struct ReadTable {
    std::vector<std::string> group;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;
};

std::vector<ReadTable> ReadAll(const std::string& text, const LongFormatColumns& columns) {
    std::istringstream in(text);
    LongFormatReader reader(in, columns);
    std::vector<ReadTable> tables;
    while (std::optional<LongFormatTable> table = reader.Next()) {
        ReadTable read{table->groupValues, {}, table->lines};
        for (const CountRow& row : table->rows) read.rows.push_back({row.begin(), row.end()});
        tables.push_back(read);
    }
    return tables;
}

LongFormatColumns By(std::vector<std::string> groupBy) { return {std::move(groupBy), kLongFormatCountHeadings}; }

TEST(LongFormatReader, GroupsByOneColumnInTheOrderOfFirstAppearance) {
    const std::vector<ReadTable> tables = ReadAll(
        "participant,yes_noise,no_noise,yes_signal,no_signal\n"
        "p2,20,80,60,40\n"
        "p2,10,90,45,55\n"
        "p1,30,70,50,50\n",
        By({"participant"}));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].group, std::vector<std::string>{"p2"});
    EXPECT_EQ(tables[0].rows,
              (std::vector<std::vector<std::string>>{{"20", "80", "60", "40"}, {"10", "90", "45", "55"}}));
    EXPECT_EQ(tables[0].lines, (std::vector<int>{2, 3}));
    EXPECT_EQ(tables[1].group, std::vector<std::string>{"p1"});
    EXPECT_EQ(tables[1].lines, std::vector<int>{4});
}

// R's write.csv: quoted headings and values, a row-name column, CR LF; the
// count columns named otherwise, in another order and case.
TEST(LongFormatReader, GroupsByTwoColumnsAndFindsCountsByName) {
    const LongFormatColumns columns{{"participant", "Condition"}, {"FA", "CR", "Hit", "Miss"}};
    const std::vector<ReadTable> tables = ReadAll(
        "\xEF\xBB\xBF\"\",\"participant\",\"condition\",\"hit\",\"miss\",\"fa\",\"cr\"\r\n"
        "\"1\",\"p1\",\"a, first\",60,40,20,80\r\n"
        "\"2\",\"p1\",\"a, first\",45,55,10,90\r\n"
        "\"3\",\"p1\",\"say \"\"b\"\"\",50,50,30,70\r\n"
        "\"4\",\"p2\",\"a, first\",70,30,35,65\r\n",
        columns);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].group, (std::vector<std::string>{"p1", "a, first"}));
    EXPECT_EQ(tables[0].rows[1], (std::vector<std::string>{"10", "90", "45", "55"}));
    EXPECT_EQ(tables[1].group, (std::vector<std::string>{"p1", "say \"b\""}));
    EXPECT_EQ(tables[2].group, (std::vector<std::string>{"p2", "a, first"}));
    EXPECT_EQ(tables[2].lines, std::vector<int>{5});
}

// A blank grouping value names a table like any other value; blank lines
// between the rows are skipped.
TEST(LongFormatReader, AnEmptyGroupValueIsATableOfItsOwn) {
    const std::vector<ReadTable> tables = ReadAll(
        "g,yes_noise,no_noise,yes_signal,no_signal\n"
        ",20,80,60,40\n"
        "\n"
        ",10,90,45,55\n"
        "x,30,70,50,50\n",
        By({"g"}));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].group, std::vector<std::string>{""});
    EXPECT_EQ(tables[0].lines, (std::vector<int>{2, 4}));
}

TEST(LongFormatReader, AHeadingAloneHoldsNoTable) {
    EXPECT_TRUE(ReadAll("g,yes_noise,no_noise,yes_signal,no_signal\r\n", By({"g"})).empty());
}

struct Fault {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* message;  // a part of it
};

const std::string kHeading = "g,yes_noise,no_noise,yes_signal,no_signal\n";

const Fault kFaults[] = {
    {"NoHeadingLine", "", 1, 0, "there is no heading line"},
    {"MissingCountColumn", "g,yes_noise,no_noise,yes_signal\n", 1, 0, "the heading has no column \"no_signal\""},
    {"MissingGroupColumn", "h,yes_noise,no_noise,yes_signal,no_signal\n", 1, 0, "the heading has no column \"g\""},
    {"ColumnNamedTwice", "g,yes_noise,no_noise,yes_signal,no_signal,YES_NOISE\n", 1, 6, "names \"yes_noise\" twice"},
    {"ShortLine", kHeading + "a,1,2,3,4\na,1,2\n", 3, 4, "the line has 3 fields, the heading 5"},
    {"LongLine", kHeading + "a,1,2,3,4,5\n", 2, 6, "the line has 6 fields, the heading 5"},
    {"RowsApart", kHeading + "a,1,2,3,4\nb,1,2,3,4\na,5,6,7,8\n", 4, 1, "do not stand together"},
    {"QuoteNeverClosed", kHeading + "a,1,2,3,4\n\"b,1,2,3,4\n", 3, 1, "a quoted field is never closed"},
    {"TextAfterQuote", kHeading + "\"a\"b,1,2,3,4\n", 2, 1, "text after the closing quote"},
    {"EndlessLine", kHeading + std::string(kMaxRecordBytes + 1, '7'), 2, 0, "longer than 1048576 bytes"},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class LongFormatFaults : public testing::TestWithParam<Fault> {};

TEST_P(LongFormatFaults, NameTheirLineAndColumn) {
    const Fault& fault = GetParam();
    try {
        ReadAll(fault.text, By({"g"}));
        FAIL() << "no error";
    } catch (const CsvFormatError& error) {
        EXPECT_EQ(error.line(), fault.line);
        EXPECT_EQ(error.column(), fault.column);
        EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongFormatFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
}  // namespace quillon
