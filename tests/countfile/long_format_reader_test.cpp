// Long-format count data read table by table: grouping columns, count
// columns by name, any line end and a byte-order mark, the row limit, count
// cells in decimal only, and every fault with its line and column.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "countfile/csv_format_error.h"
#include "countfile/long_format_reader.h"
#include "tests/support/colliding_names.h"

namespace quillon {
namespace {

using namespace std::string_literals;  // texts with NUL bytes

// The row limit of the tests: as the fits' limit, a few rows.
constexpr std::size_t kMaxRows = 19;

// Holds a LongFormatTable copied into plain strings and vectors, so that a test can compare it
// with literals and print the difference.
struct ReadTable {
    std::vector<std::string> group;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;
    std::size_t rowCount = 0;
    int lineBeyondLimit = 0;
};

// Drains the reader until Next gives an empty optional, and keeps the tables in the order they
// come. A CsvFormatError is not caught here: the fault tests need it to reach them, and the tables
// read before it are then lost. The stream is declared before the reader, so it outlives it.
std::vector<LongFormatTable> ReadTables(const std::string& text, const LongFormatColumns& columns) {
    std::istringstream in(text);
    LongFormatReader reader(in, columns, kMaxRows);
    std::vector<LongFormatTable> tables;
    while (std::optional<LongFormatTable> table = reader.Next()) tables.push_back(std::move(*table));
    return tables;
}

std::vector<ReadTable> ReadAll(const std::string& text, const LongFormatColumns& columns) {
    std::vector<ReadTable> tables;
    for (const LongFormatTable& table : ReadTables(text, columns)) {
        // The values are given by position, so this line must follow the order of ReadTable's
        // fields. The rows start empty and are filled cell by cell below.
        ReadTable read{table.groupValues, {}, table.lines, table.rowCount, table.lineBeyondLimit};
        for (const CountRow& row : table.rows) read.rows.push_back({row.begin(), row.end()});
        tables.push_back(read);
    }
    return tables;
}

// Pairs the given grouping columns with the reader's default count headings, for the tests that do
// not rename the count columns.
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
    // The order of the count names here sets the order of the cells in each row read, whatever the
    // order in the file. "Condition" and "FA" must find "condition" and "fa", so case does not
    // matter.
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
    // The second row has hit 45, miss 55, fa 10 and cr 90. Asked for as FA, CR, Hit, Miss, it
    // reads 10, 90, 45, 55.
    EXPECT_EQ(tables[0].rows[1], (std::vector<std::string>{"10", "90", "45", "55"}));
    // A doubled quote inside a quoted value stands for one quote, and a comma there does not end
    // the field.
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

// What R's write.csv(fileEncoding = "UTF-8-BOM") writes, and line ends of
// every system: the same two tables each time.
TEST(LongFormatReader, ReadsAByteOrderMarkBeforeAQuotedHeadingAndEveryLineEnd) {
    const std::vector<std::string> texts = {
        "\xEF\xBB\xBF\"g\",\"yes_noise\",\"no_noise\",\"yes_signal\",\"no_signal\"\r\n\"a\",1,2,3,4\r\n\"b\",5,6,7,"
        "8\r\n",
        "\xEF\xBB\xBFg,yes_noise,no_noise,yes_signal,no_signal\na,1,2,3,4\nb,5,6,7,8",
        "g,yes_noise,no_noise,yes_signal,no_signal\ra,1,2,3,4\rb,5,6,7,8\r",
    };
    for (const std::string& text : texts) {
        // If the byte-order mark stayed in the first heading, "g" would not be found and the read
        // would throw. The second text also has no line end after its last row, which must be read
        // all the same.
        const std::vector<ReadTable> tables = ReadAll(text, By({"g"}));
        ASSERT_EQ(tables.size(), 2u) << text;
        EXPECT_EQ(tables[0].group, std::vector<std::string>{"a"});
        EXPECT_EQ(tables[1].rows, (std::vector<std::vector<std::string>>{{"5", "6", "7", "8"}})) << text;
        EXPECT_EQ(tables[1].lines, std::vector<int>{3}) << text;
    }
}

// A quoted line break of any kind stays in the value and counts as a line.
TEST(LongFormatReader, KeepsLineBreaksInsideQuotes) {
    const std::vector<ReadTable> tables = ReadAll(
        "g,yes_noise,no_noise,yes_signal,no_signal\r\"a\rb\",1,2,3,4\r\"c\r\nd\",1,2,3,4\rx,1,2,3,4\n", By({"g"}));
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].group, std::vector<std::string>{"a\rb"});
    EXPECT_EQ(tables[1].group, std::vector<std::string>{"c\r\nd"});
    EXPECT_EQ(tables[1].lines, std::vector<int>{4});
    EXPECT_EQ(tables[2].lines, std::vector<int>{6});
}

// A table past the limit is counted, not held, and the next one is read.
TEST(LongFormatReader, CountsATablePastTheRowLimitWithoutHoldingIt) {
    std::string text = "g,yes_noise,no_noise,yes_signal,no_signal\n";
    for (int row = 0; row < 1000; ++row) text += "big,1,2,3,4\n";
    text += "small,1,2,3,4\n";
    const std::vector<ReadTable> tables = ReadAll(text, By({"g"}));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].rowCount, 1000u);
    EXPECT_EQ(tables[0].lineBeyondLimit, 2 + static_cast<int>(kMaxRows));
    // The rows within the limit are dropped too: a table past it holds no rows and no lines, only
    // its count.
    EXPECT_TRUE(tables[0].rows.empty() && tables[0].lines.empty());
    EXPECT_EQ(tables[1].rowCount, 1u);
    EXPECT_EQ(tables[1].lineBeyondLimit, 0);
    EXPECT_EQ(tables[1].lines, std::vector<int>{1002});
}

// The limit is inclusive: 19 rows are held in full, and a lineBeyondLimit of 0 means that no row
// went past it.
TEST(LongFormatReader, TakesATableAtTheRowLimit) {
    std::string text = "g,yes_noise,no_noise,yes_signal,no_signal\n";
    for (std::size_t row = 0; row < kMaxRows; ++row) text += "a,1,2,3,4\n";
    const std::vector<ReadTable> tables = ReadAll(text, By({"g"}));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].rows.size(), kMaxRows);
    EXPECT_EQ(tables[0].lineBeyondLimit, 0);
}

struct CountCell {
    const char* text;
    bool decimal;
};

// The grid's grammar less its hexadecimal forms: a CSV of counts has no use for them.
TEST(LongFormatReader, TakesOnlyDecimalWholeNumbersAsCounts) {
    // Leading spaces, leading zeros and one sign are taken. A trailing space, a leading tab, a
    // sign alone, a fraction, an exponent and bytes outside ASCII are not.
    const CountCell cells[] = {{"10", true},  {"0", true},    {"  7", true},  {"-3", true},    {"+12", true},
                               {"007", true}, {"x10", false}, {"$10", false}, {"0X10", false}, {"0x10", false},
                               {"X1", false}, {"1.5", false}, {"", false},    {" ", false},    {"1 ", false},
                               {"+", false},  {"1e3", false}, {"-", false},   {"\t1", false},  {"\xEF\xBC\x91", false}};
    for (const CountCell& cell : cells) {
        EXPECT_EQ(IsDecimalWholeNumber(cell.text), cell.decimal) << '"' << cell.text << '"';
        // The cell is quoted so that its spaces reach the check as they stand. It sits in the
        // second row, after a good one, to show that the line is reported rightly.
        const std::vector<LongFormatTable> tables = ReadTables(
            "g,yes_noise,no_noise,yes_signal,no_signal\na,1,2,3,4\na,1,\"" + std::string(cell.text) + "\",3,4\n",
            By({"g"}));
        ASSERT_EQ(tables.size(), 1u);
        // A bad count does not throw as the faults further down do: the table is still returned,
        // with the error kept in badCount.
        EXPECT_EQ(tables[0].badCount.has_value(), !cell.decimal) << cell.text;
        if (!tables[0].badCount) continue;
        EXPECT_EQ(tables[0].badCount->line(), 3);
        // Columns count from 1 over all the fields of the line, the grouping column included: g is
        // 1, yes_noise 2, no_noise 3.
        EXPECT_EQ(tables[0].badCount->column(), 3);
        EXPECT_EQ(std::string(tables[0].badCount->what()),
                  "\"" + std::string(cell.text) + "\" under \"no_noise\" is not a whole number in decimal digits");
    }
}

// A heading without rows is a valid file with no tables, whereas an empty text raises an error, as
// the NoHeadingLine case shows.
TEST(LongFormatReader, AHeadingAloneHoldsNoTable) {
    EXPECT_TRUE(ReadAll("g,yes_noise,no_noise,yes_signal,no_signal\r\n", By({"g"})).empty());
}

// One broken text and the error it must raise. A column of 0 means that the fault lies with the
// line as a whole, not with one field. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct Fault {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* message;  // a part of it
};

// Must stand before kFaults, which joins it into its texts: globals of one source file are
// initialised in the order they are written.
const std::string kHeading = "g,yes_noise,no_noise,yes_signal,no_signal\n";

const Fault kFaults[] = {
    {"NoHeadingLine", "", 1, 0, "there is no heading line"},
    {"MissingCountColumn", "g,yes_noise,no_noise,yes_signal\n", 1, 0, "the heading has no column \"no_signal\""},
    {"MissingGroupColumn", "h,yes_noise,no_noise,yes_signal,no_signal\n", 1, 0, "the heading has no column \"g\""},
    {"ColumnNamedTwice", "g,yes_noise,no_noise,yes_signal,no_signal,YES_NOISE\n", 1, 6, "names \"yes_noise\" twice"},
    {"ShortLine", kHeading + "a,1,2,3,4\na,1,2\n", 3, 4, "the line has 3 fields, the heading 5"},
    {"LongLine", kHeading + "a,1,2,3,4,5\n", 2, 6, "the line has 6 fields, the heading 5"},
    {"QuoteNeverClosed", kHeading + "a,1,2,3,4\n\"b,1,2,3,4\n", 3, 1, "a quoted field is never closed"},
    {"TextAfterQuote", kHeading + "\"a\"b,1,2,3,4\n", 2, 1, "text after the closing quote"},
    {"EndlessLine", kHeading + std::string(kMaxRecordBytes + 1, '7'), 2, 0, "longer than 1048576 bytes"},
    {"NulInAGroupValue", kHeading + "a,1,2,3,4\nb\0c,1,2,3,4\n"s, 3, 1, "a NUL byte: this is not a text file"},
    {"NulInAQuotedValueOnItsSecondLine", kHeading + "a,\"1\n\0\",2,3,4\n"s, 3, 2, "a NUL byte"},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", 1, 0, "there is no heading line"},
    {"CutByteOrderMark", "\xEF\xBB\"g\",yes_noise,no_noise,yes_signal,no_signal\n", 1, 0, "no column \"g\""},
    {"CrOnlyHeadingMissingAColumn", "g,yes_noise,no_noise,yes_signal\ra,1,2,3\r", 1, 0, "no column \"no_signal\""},
};

// GoogleTest finds this by its argument's type, so it must stay in Fault's namespace. Without it,
// a failing case would be shown as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class LongFormatFaults : public testing::TestWithParam<Fault> {};

TEST_P(LongFormatFaults, NameTheirLineAndColumn) {
    const Fault& fault = GetParam();
    try {
        ReadTables(fault.text, By({"g"}));
        // Reached only when nothing was thrown; FAIL also returns from the test.
        FAIL() << "no error";
    } catch (const CsvFormatError& error) {
        EXPECT_EQ(error.line(), fault.line);
        EXPECT_EQ(error.column(), fault.column);
        EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongFormatFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

// Rows of a table that come again after another's are handed out on their
// own, refused with both places and not held, and the reading goes on; a
// record that cannot be read refuses the table it is in, not the one before.
struct ApartCase {
    const char* name;
    std::string text;
    std::vector<std::string> tables;        // each table's value, in order
    std::vector<int> apartAt;               // each table's line of rows apart; 0 for none
    std::vector<std::size_t> held;          // each table's rows held
    const char* fault;                      // the error after the tables; empty for none
    std::pair<int, int> earlier = {0, 0};   // the first refused table's earlier lines
};

const ApartCase kApartCases[] = {
    {"OneRowAfterAnotherTable", kHeading + "a,1,2,3,4\nb,1,2,3,4\na,5,6,7,8\nc,1,2,3,4\n", {"a", "b", "a", "c"},
     {0, 0, 4, 0}, {1, 1, 0, 1}, "", {2, 2}},
    {"ADuplicatedBlock", kHeading + "a,1,2,3,4\na,1,2,3,4\nb,1,2,3,4\na,1,2,3,4\na,1,2,3,4\nb,1,2,3,4\n",
     {"a", "b", "a", "b"}, {0, 0, 5, 7}, {2, 1, 0, 0}, "", {2, 3}},
    {"NulInTheNextTablesFirstRow", kHeading + "a,1,2,3,4\na,1,2,3,4\nb,1\0,3,4\n"s, {"a"}, {0}, {2},
     "a NUL byte"},
    {"NulInTheNextTablesValue", kHeading + "a,1,2,3,4\nb\0,1,2,3,4\n"s, {"a"}, {0}, {1}, "a NUL byte"},
    {"NulInsideTheTable", kHeading + "a,1,2,3,4\na,1\0,3,4\nb,1,2,3,4\n"s, {}, {}, {}, "a NUL byte"},
    {"NulInAValueThatMayBeTheTables", kHeading + "ab,1,2,3,4\na\0,1,2,3,4\n"s, {}, {}, {}, "a NUL byte"},
    {"ShortLineOfTheNextTable", kHeading + "a,1,2,3,4\nb,1,2\n", {"a"}, {0}, {1}, "the line has 3 fields"},
    {"ShortLineOfTheTable", kHeading + "a,1,2,3,4\na,1,2\nb,1,2,3,4\n", {}, {}, {}, "the line has 3 fields"},
};

void PrintTo(const ApartCase& c, std::ostream* out) { *out << c.name; }

class LongFormatApart : public testing::TestWithParam<ApartCase> {};

TEST_P(LongFormatApart, RefusesOnlyTheTableAtFault) {
    const ApartCase& c = GetParam();
    std::istringstream in(c.text);
    LongFormatReader reader(in, By({"g"}), kMaxRows);
    std::vector<LongFormatTable> tables;
    std::string fault;
    try {
        while (std::optional<LongFormatTable> table = reader.Next()) tables.push_back(std::move(*table));
    } catch (const CsvFormatError& error) {
        fault = error.what();
    }
    EXPECT_EQ(fault.find(c.fault) == std::string::npos, false) << fault;
    EXPECT_EQ(std::string(c.fault).empty(), fault.empty()) << fault;
    ASSERT_EQ(tables.size(), c.tables.size());
    bool firstApart = true;
    for (std::size_t k = 0; k < tables.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(tables[k].groupValues, std::vector<std::string>{c.tables[k]});
        EXPECT_EQ(tables[k].rows.size(), c.held[k]);
        EXPECT_EQ(tables[k].apart ? tables[k].apart->error.line() : 0, c.apartAt[k]);
        if (!tables[k].apart || !std::exchange(firstApart, false)) continue;
        EXPECT_EQ(std::pair(tables[k].apart->earlierFirst, tables[k].apart->earlierLast), c.earlier);
        EXPECT_EQ(std::string(tables[k].apart->error.what()),
                  "the rows of the table \"" + c.tables[k] + "\" do not stand together: they were on lines " +
                      std::to_string(c.earlier.first) + "-" + std::to_string(c.earlier.second) +
                      " and come again after another table; what was written for them covers those lines only; "
                      "sort the rows by the grouping columns");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongFormatApart, testing::ValuesIn(kApartCases),
                         [](const testing::TestParamInfo<ApartCase>& info) { return info.param.name; });

// With outer columns (a participant's, whose tables are its conditions) a
// table is remembered only while their values last: the caller refuses a
// participant that comes back.
TEST(LongFormatReader, ForgetsTheTablesOfAnEarlierOuterValue) {
    const std::string text = "p,c,yes_noise,no_noise,yes_signal,no_signal\n"
                             "p1,a,1,2,3,4\np1,b,1,2,3,4\np1,a,1,2,3,4\np2,a,1,2,3,4\np1,b,1,2,3,4\n";
    for (const std::size_t outer : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(outer);
        LongFormatColumns columns = By({"p", "c"});
        columns.outer = outer;
        const std::vector<LongFormatTable> tables = ReadTables(text, columns);
        ASSERT_EQ(tables.size(), 5u);
        EXPECT_TRUE(tables[2].apart) << "within one participant a condition that comes back is refused";
        EXPECT_FALSE(tables[3].apart);
        EXPECT_EQ(tables[4].apart.has_value(), outer == 0);
    }
}

// Two names that a 64-bit hash of the names takes for one are two tables.
TEST(LongFormatReader, TellsApartNamesOfTheSameHash) {
    const auto values = test::CollidingValues();
    if (!values) GTEST_SKIP() << "the pair is made for libstdc++'s std::hash";
    const auto& [first, second] = *values;
    ASSERT_NE(first, second);
    ASSERT_EQ(std::hash<std::string>{}(TableName({first})), std::hash<std::string>{}(TableName({second})));
    // The bytes of the second are any but NUL: quoted, with its quotes doubled.
    std::string quoted;
    for (const char c : second) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::vector<ReadTable> tables =
        ReadAll(kHeading + first + ",1,2,3,4\n\"" + quoted + "\",5,6,7,8\nlast,1,1,1,1\n", By({"g"}));
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].group, std::vector<std::string>{first});
    EXPECT_EQ(tables[1].group, std::vector<std::string>{second});
    EXPECT_EQ(tables[1].rows, (std::vector<std::vector<std::string>>{{"5", "6", "7", "8"}}));
    EXPECT_EQ(tables[2].group, std::vector<std::string>{"last"});
}

}  // namespace
}  // namespace quillon
