/*
 * Checks how SplitCommaText cuts one line into fields at commas and blanks, with double quotes
 * protecting both. Each case pairs a line with the fields expected from it, and a single
 * parameterized test compares them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countfile/comma_text.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

struct SplitCase : test::NamedCase {
    std::string line;
    std::vector<std::string> fields;
};

class SplitCommaTextRule : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommaTextRule, GivesTheFields) {
    EXPECT_EQ(SplitCommaText(GetParam().line), GetParam().fields) << '[' << GetParam().line << ']';
}

using Fields = std::vector<std::string>;

// Blanks beside a comma merge with it, so " 1 ,  2" has no empty field between its numbers,
// whereas two commas in a row enclose one. A comma at the very end opens a last empty field, but
// "1, " gives just "1". Quotes count only at the start of a field: a"b keeps its quote, and a
// doubled quote inside a quoted field stands for one.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommaTextRule,
    testing::Values(SplitCase{"CommaSeparated", "10,40,35,15", Fields{"10", "40", "35", "15"}},
                    SplitCase{"BlankSeparated", "1 2 3 4", Fields{"1", "2", "3", "4"}},
                    SplitCase{"MixedSeparatorsAndPadding", "  1 ,  2\t,3  4  ", Fields{"1", "2", "3", "4"}},
                    SplitCase{"OnlyCommas", ",,,", Fields{"", "", "", ""}},
                    SplitCase{"LeadingComma", ",1", Fields{"", "1"}}, SplitCase{"TrailingComma", "1,", Fields{"1", ""}},
                    SplitCase{"EmptyFieldBetween", "1,,2", Fields{"1", "", "2"}},
                    SplitCase{"TrailingCommaThenBlank", "1, ", Fields{"1"}}, SplitCase{"EmptyLine", "", Fields{}},
                    SplitCase{"BlankLine", "   ", Fields{}}, SplitCase{"QuotedBlank", "\"a b\",c", Fields{"a b", "c"}},
                    SplitCase{"DoubledQuotes", "\"say \"\"hi\"\"\",x", Fields{"say \"hi\"", "x"}},
                    SplitCase{"EmptyQuoted", "\"\",1", Fields{"", "1"}},
                    SplitCase{"TextAfterClosingQuote", "\"ab\"cd", Fields{"ab", "cd"}},
                    SplitCase{"UnclosedQuote", "\"open, to the end", Fields{"open, to the end"}},
                    SplitCase{"QuoteInsideField", "a\"b,c", Fields{"a\"b", "c"}},
                    SplitCase{"CarriageReturnSeparates", "1\r2", Fields{"1", "2"}},
                    SplitCase{"MultibyteText", "\xE3\x81\x82,\xE3\x81\x84", Fields{"\xE3\x81\x82", "\xE3\x81\x84"}}),
    test::CaseName{});

}  // namespace
}  // namespace quillon
