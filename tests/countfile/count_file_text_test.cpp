/*
 * Checks the writing of count tables as text and the reading of such text back into rows of four
 * cells. CountFileText trims the cells and ends each row with CR LF; ReadCountText also takes LF
 * or CR line ends and blanks as separators. A short line is reported inside the returned
 * CountFileLoad, together with the rows up to it. A fifth count or a NUL byte throws instead, so
 * no rows are returned. With a row limit the reader goes on counting, or stops, without holding
 * any rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "countfile/count_file_text.h"

namespace quillon {
namespace {

const CountTable kExampleTable = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};

TEST(CountFileText, WritesTheExampleTableInTwentyFiveBytes) {
    std::string text = CountFileText(kExampleTable);
    EXPECT_EQ(text, "10,40,35,15\r\n25,25,45,5\r\n");
    // The rows take 11 and 10 characters, and two line ends of two bytes each bring the sum to 25.
    EXPECT_EQ(text.size(), 25u);
}

TEST(CountFileText, TrimsCellsAndWritesABlankRowAsThreeCommas) {
    // Blanks, tabs and CRs go from both ends of a cell, while the blank inside "1 0" stays. A CR
    // left in a cell would be read back as a line end.
    CountTable table = {{" ", " ", " ", " "}, {" 7\t", "\r8", "9 ", "1 0"}};
    EXPECT_EQ(CountFileText(table), ",,,\r\n7,8,9,1 0\r\n");
}

// The way back differs: reading an empty text gives one short, empty line and not a table without
// rows.
TEST(CountFileText, WritesNothingForNoRows) { EXPECT_EQ(CountFileText({}), ""); }

TEST(ReadCountText, ReadsBackWhatWasWritten) {
    CountFileLoad load = ReadCountText(CountFileText(kExampleTable));
    EXPECT_EQ(load.rows, kExampleTable);
    EXPECT_FALSE(load.shortLine);
}

struct ReadCase {
    const char* name;
    std::string text;
    CountTable rows;
};

class ReadCountTextComplete : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCountTextComplete, GivesTheRows) {
    CountFileLoad load = ReadCountText(GetParam().text);
    EXPECT_EQ(load.rows, GetParam().rows);
    // what() is called only when the check fails, so a missing shortLine is not dereferenced.
    EXPECT_FALSE(load.shortLine) << load.shortLine->what();
}

// A line end closes a row and does not open another, so a final one adds nothing. Three commas
// make a complete row of empty cells, unlike an empty line. Inside quotes a blank does not
// separate, and a doubled quote stands for one. The byte order mark is a literal of its own
// because the digit 1 right after it would be read as part of the last hex escape.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadCountTextComplete,
    testing::Values(
        ReadCase{"UnixLineEnds", "1,2,3,4\n5,6,7,8\n", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}},
        ReadCase{"MixedLineEnds", "1,2,3,4\n5,6,7,8\r\n9,9,9,9", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "9", "9", "9"}}},
        ReadCase{"LastLineWithoutLineEnd", "1,2,3,4\r\n5,6,7,8", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}},
        ReadCase{"BlanksAsSeparators", "1 2 3 4\r\n", {{"1", "2", "3", "4"}}},
        ReadCase{"ThreeCommas", ",,,\r\n", {{"", "", "", ""}}},
        ReadCase{"EmptyFieldsPastTheFourthIgnored", "1,2,3,4,\r\n5,6,7,8,,\r\n", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}},
        ReadCase{"QuotedField", "\"1 2\",3,4,\"5\"\"\"\r\n", {{"1 2", "3", "4", "5\""}}},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "1,2,3,4\r\n", {{"1", "2", "3", "4"}}},
        ReadCase{"OldMacLineEnds", "1,2,3,4\r5,6,7,8\r9,10,11,12\r",
                 {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}},
        ReadCase{"OldMacLastLineWithoutLineEnd", "1,2,3,4\r5,6,7,8", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}},
        ReadCase{"AllThreeLineEnds", "1,2,3,4\r5,6,7,8\n9,9,9,9\r\n1,1,1,1\r",
                 {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "9", "9", "9"}, {"1", "1", "1", "1"}}},
        ReadCase{"ByteOrderMarkBeforeOldMacLines", "\xEF\xBB\xBF" "1,2,3,4\r5,6,7,8\r",
                 {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadCountText, ReadsThirtyLinesAsThirtyRows) {
    std::string text;
    for (int i = 1; i <= 30; ++i) text += std::to_string(i) + ",1,2,3\r\n";
    // No limit is passed, and all thirty rows are held.
    CountFileLoad load = ReadCountText(text);
    ASSERT_EQ(load.rows.size(), 30u);
    EXPECT_EQ(load.rows[29][0], "30");
    EXPECT_FALSE(load.shortLine);
}

struct ShortCase {
    const char* name;
    std::string text;
    // The rows before the short line, then the short line itself, filled up with empty cells to
    // four.
    CountTable rows;
    int lineNumber;
    // Counts from 0 and so equals the number of fields present, while lineNumber counts from 1.
    int missingFieldIndex;
    // The second line of the message without its common ending, kCountLineNeeds.
    std::string secondLine;
};

// The short line's second line ends in what a count file needs.
const std::string kCountLineNeeds =
    "; a count file needs four counts on every line, separated by commas: "
    "YES/Noise,NO/Noise,YES/Signal,NO/Signal.";

class ReadCountTextShortLine : public testing::TestWithParam<ShortCase> {};

TEST_P(ReadCountTextShortLine, KeepsRowsBeforeItNamesMissingField) {
    const ShortCase& c = GetParam();
    CountFileLoad load = ReadCountText(c.text);
    EXPECT_EQ(load.rows, c.rows);
    // Stops the test here if no short line was reported, since the checks below dereference it.
    ASSERT_TRUE(load.shortLine);
    EXPECT_EQ(load.shortLine->lineNumber(), c.lineNumber);
    EXPECT_EQ(load.shortLine->missingFieldIndex(), c.missingFieldIndex);
    EXPECT_EQ(std::string(load.shortLine->what()),
              "リストのインデックスが範囲を超えています (" + std::to_string(c.missingFieldIndex) + ")\n" +
                  c.secondLine);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadCountTextShortLine,
    testing::Values(
        ShortCase{"EmptyFile", "", {{"", "", "", ""}}, 1, 0, "Line 1 is empty" + kCountLineNeeds},
        ShortCase{"FinalEmptyLine", "1,2,3,4\r\n\r\n", {{"1", "2", "3", "4"}, {"", "", "", ""}}, 2, 0,
                  "Line 2 is empty" + kCountLineNeeds},
        ShortCase{"ThreeFields", "1,2,3,4\r\n5,6,7\r\n8,8,8,8\r\n",
                  {{"1", "2", "3", "4"}, {"5", "6", "7", ""}}, 2, 3,
                  "Line 2 holds 3 fields, \"5,6,7\"" + kCountLineNeeds},
        ShortCase{"TwoFieldsByBlank", "5 6\n", {{"5", "6", "", ""}}, 1, 2,
                  "Line 1 holds 2 fields, \"5 6\"" + kCountLineNeeds},
        ShortCase{"StopsThere", "1\n1,2,3,4\n", {{"1", "", "", ""}}, 1, 1,
                  "Line 1 holds 1 field, \"1\"" + kCountLineNeeds},
        ShortCase{"Semicolons", "20;80;60;40\r\n", {{"20;80;60;40", "", "", ""}}, 1, 1,
                  "Line 1 holds 1 field, \"20;80;60;40\"" + kCountLineNeeds},
        ShortCase{"LongLineIsCut", std::string(50, '7') + "\n", {{std::string(50, '7'), "", "", ""}}, 1, 1,
                  "Line 1 holds 1 field, \"" + std::string(40, '7') + "\u2026\"" + kCountLineNeeds},
        ShortCase{"LoneCrEndsTheLine", "1,2,3\r4\r\n", {{"1", "2", "3", ""}}, 1, 3,
                  "Line 1 holds 3 fields, \"1,2,3\"" + kCountLineNeeds},
        ShortCase{"FinalEmptyOldMacLine", "1,2,3,4\r\r", {{"1", "2", "3", "4"}, {"", "", "", ""}}, 2, 0,
                  "Line 2 is empty" + kCountLineNeeds},
        ShortCase{"CrBeforeCrLf", "1,2,3,4\r\r\n", {{"1", "2", "3", "4"}, {"", "", "", ""}}, 2, 0,
                  "Line 2 is empty" + kCountLineNeeds}),
    [](const testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

struct TooManyCase {
    const char* name;
    std::string text;
    int lineNumber;
    // The start of the message only; the test adds the ending that it shares with short lines.
    std::string message;
};

class ReadCountTextTooManyFields : public testing::TestWithParam<TooManyCase> {};

// A count past the fourth is never dropped unseen: the whole file is refused
// at its line, so neither the program nor quillon-fit works on less than the
// file holds.
TEST_P(ReadCountTextTooManyFields, RefusesTheWholeFileNamingTheLineAndTheCount) {
    const TooManyCase& c = GetParam();
    try {
        ReadCountText(c.text);
        // Reached only if the call returns. An exception of another type is not caught here, and
        // GoogleTest reports it as a failure.
        ADD_FAILURE() << "a line with a fifth count was read";
    } catch (const TooManyFieldsError& error) {
        EXPECT_EQ(error.lineNumber(), c.lineNumber);
        EXPECT_EQ(std::string(error.what()), c.message + kCountLineNeeds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadCountTextTooManyFields,
    testing::Values(TooManyCase{"FifthCount", "20,80,60,40,99\r\n", 1, "Line 1 holds 5 fields, \"20,80,60,40,99\""},
                    TooManyCase{"SixthAfterAnEmptyFifth", "1,2,3,4\r\n5,6,7,8,,9\r\n", 2,
                                "Line 2 holds 6 fields, \"5,6,7,8,,9\""},
                    TooManyCase{"ByBlanks", "1,2,3,4\n1,2,3,4\n1 2 3 4 5\n", 3,
                                "Line 3 holds 5 fields, \"1 2 3 4 5\""},
                    TooManyCase{"BeforeAShortLine", "1,2,3,4,5\r\n1\r\n", 1,
                                "Line 1 holds 5 fields, \"1,2,3,4,5\""}),
    [](const testing::TestParamInfo<TooManyCase>& info) { return std::string(info.param.name); });

struct NulCase {
    const char* name;
    std::string text;
    int lineNumber;
};

class ReadCountTextNotText : public testing::TestWithParam<NulCase> {};

TEST_P(ReadCountTextNotText, RejectsTheWholeFile) {
    try {
        ReadCountText(GetParam().text, {2, PastRowLimit::Count});
        ADD_FAILURE() << "a file with a NUL byte was read";
    } catch (const NotTextFileError& error) {
        EXPECT_EQ(error.lineNumber(), GetParam().lineNumber);
        EXPECT_EQ(std::string(error.what()), "This is not a text file: line " +
                                                 std::to_string(GetParam().lineNumber) +
                                                 " holds a NUL byte");
    }
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Files, ReadCountTextNotText,
    testing::Values(NulCase{"InACompleteLine", "1,2,3,4\r\n1,2\0,3,4\r\n"s, 2},
                    NulCase{"AfterAShortLine", "1\r\n2\r\n3\0"s, 3},
                    NulCase{"AfterOldMacLines", "1\r2\r\n3\r4\0"s, 4},
                    NulCase{"Utf16Text", "1\0,\0" "2\0,\0" "3\0,\0" "4\0\r\0\n\0"s, 1},
                    NulCase{"PngHeader", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, 3},
                    NulCase{"PastTheRowLimit", "1,2,3,4\n1,2,3,4\n1,2,3,4\n1,2\0"s, 4}),
    [](const testing::TestParamInfo<NulCase>& info) { return std::string(info.param.name); });

// Past its limit the reader holds no row: it counts them (or stops at the
// first), whatever the lines hold.
struct RowLimitCase {
    const char* name;
    std::string text;
    // How many rows may be held, then whether to count or to stop once there are more.
    RowLimit limit;
    // With Count this is the number of lines in the text; with Stop it is one more than the limit.
    std::size_t rowCount;
    bool pastLimit;
    // Falls to 0 as soon as the limit is passed: the rows read until then are given up too.
    std::size_t rowsHeld;
};

class ReadCountTextRowLimit : public testing::TestWithParam<RowLimitCase> {};

TEST_P(ReadCountTextRowLimit, HoldsNoRowPastTheLimitAndCountsThem) {
    const RowLimitCase& c = GetParam();
    const CountFileLoad load = ReadCountText(c.text, c.limit);
    EXPECT_EQ(load.rowCount, c.rowCount);
    EXPECT_EQ(load.pastLimit, c.pastLimit);
    EXPECT_EQ(load.rows.size(), c.rowsHeld);
    // Lines past the limit are not checked for their fields, so a short one among them is not
    // reported.
    EXPECT_FALSE(load.shortLine);
}

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int k = 0; k < count; ++k) text += line;
    return text;
}

// Reaching the limit is not passing it: 19 rows are all held, and the twentieth empties the table.
// Stop ends the 5000 lines at 19 + 1 = 20. In ShortAndLongLinesPastAreOnlyCounted a short line,
// one of six fields and an empty one bring the count to 3 + 3 = 6, and the long one does not
// throw. A last line without a line end counts as well.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadCountTextRowLimit,
    testing::Values(
        RowLimitCase{"AtTheLimit", Lines(19, "1,2,3,4\r\n"), {19, PastRowLimit::Count}, 19, false, 19},
        RowLimitCase{"OnePast", Lines(20, "1,2,3,4\r\n"), {19, PastRowLimit::Count}, 20, true, 0},
        RowLimitCase{"ManyPastCounted", Lines(5000, "20,80,60,40\n"), {19, PastRowLimit::Count}, 5000, true, 0},
        RowLimitCase{"ManyPastStopped", Lines(5000, "20,80,60,40\n"), {19, PastRowLimit::Stop}, 20, true, 0},
        RowLimitCase{"ShortAndLongLinesPastAreOnlyCounted", Lines(3, "1,2,3,4\n") + "1\n1,2,3,4,5,6\n\n",
                     {3, PastRowLimit::Count}, 6, true, 0},
        RowLimitCase{"LastLineWithoutLineEnd", Lines(3, "1,2,3,4\r") + "1,2,3,4", {3, PastRowLimit::Count}, 4, true,
                     0}),
    [](const testing::TestParamInfo<RowLimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon
