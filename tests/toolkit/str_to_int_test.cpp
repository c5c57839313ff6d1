/*
 * Checks StrToInt with two tables of texts, one of accepted spellings with their values and one of
 * texts that must raise ConvertError, and IntToStr with a few plain values. Each table row becomes
 * a test of its own, named through SpelledText. A new spelling therefore needs only a new row,
 * provided its name stays unique within the table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "toolkit/errors.h"
#include "toolkit/number_text.h"

namespace quillon {
namespace {

// A case named by its text, spelled in letters and digits: "Empty", or each
// sign, space and dot by its word (" $ff" is SpaceDollarff).
std::string SpelledText(const std::string& text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (char c : text) {
        // GoogleTest takes only letters, digits and underscores in a parameterised test's name, so
        // any other character in a new row needs a case here. "-3" becomes Minus3.
        switch (c) {
            case ' ': name += "Space"; break;
            case '\t': name += "Tab"; break;
            case '+': name += "Plus"; break;
            case '-': name += "Minus"; break;
            case '$': name += "Dollar"; break;
            case '.': name += "Point"; break;
            default: name += c;
        }
    }
    return name;
}

struct AcceptedText {
    const char* text;
    int value;
};

// A failing case is reported by its text, quoted as GoogleTest quotes a string.
void PrintTo(const AcceptedText& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class StrToIntAccepts : public testing::TestWithParam<AcceptedText> {};

TEST_P(StrToIntAccepts, ReadsTheValue) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
// "$80000000" gives the same value, as hexadecimal digits fill the 32 bits and are then read as
// signed. "$0000000001" shows that the value is limited, not the number of digits.
INSTANTIATE_TEST_SUITE_P(
    CellTexts, StrToIntAccepts,
    testing::Values(AcceptedText{"12", 12}, AcceptedText{" 12", 12}, AcceptedText{"   12", 12},
                    AcceptedText{"+12", 12}, AcceptedText{"$C", 12}, AcceptedText{"0xC", 12},
                    AcceptedText{"0Xc", 12}, AcceptedText{"xC", 12}, AcceptedText{"Xc", 12},
                    AcceptedText{"-3", -3}, AcceptedText{"0", 0}, AcceptedText{"-0", 0},
                    AcceptedText{"007", 7}, AcceptedText{"2147483647", 2147483647},
                    AcceptedText{"-2147483648", -2147483647 - 1},
                    AcceptedText{"$7FFFFFFF", 2147483647},
                    AcceptedText{"$80000000", -2147483647 - 1}, AcceptedText{"$FFFFFFFF", -1},
                    AcceptedText{"$0000000001", 1}, AcceptedText{" $ff", 255}),
    [](const testing::TestParamInfo<AcceptedText>& info) { return SpelledText(info.param.text); });

class StrToIntRejects : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, RaisesConvertErrorNamingTheText) {
    const std::string text = GetParam();
    try {
        StrToInt(text);
        // Reached only when StrToInt returns; an exception of another type leaves the test body
        // and fails it too.
        ADD_FAILURE() << '"' << text << "\" was accepted";
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.what(), "'" + text + "' is not a valid integer value");
    }
}

// "+$C" fails because a prefix is looked for before the sign, so "$" then counts as a bad decimal
// digit. "$100000000" is one more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    CellTexts, StrToIntRejects,
    testing::Values("", " ", "   ", "12 ", "\t12", "1.5", "1e3", "1E3", "abc", "12a", "+", "-",
                    "+-1", "--1", "+$C", "-$C", "-0xC", "$", "0x", "x", "$G", "0x-1",
                    "2147483648", "-2147483649", "99999999999", "$100000000", "1 2"),
    [](const testing::TestParamInfo<const char*>& info) { return SpelledText(info.param); });

TEST(IntToStr, WritesPlainDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(19), "19");
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
}

}  // namespace
}  // namespace quillon
