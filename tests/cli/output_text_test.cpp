// What quillon-fit writes must be taken as text: JSON strings are valid
// UTF-8, and standard error shows control bytes instead of obeying them,
// and keeps names and values on their line.

#include <gtest/gtest.h>

#include <string>

#include "cli/standard_output.h"
#include "cli/valid_utf8.h"

namespace quillon::cli {
namespace {

// Tables of input and expected bytes check three functions that prepare text for output:
// ValidUtf8, TerminalSafe and OneLine. The three suites share one case type, and each test body
// makes a single call and compares whole strings, so a new case is one more row. ValidUtf8 puts
// this constant, U+FFFD encoded as UTF-8, in place of malformed bytes, while the other two spell
// bytes out as \x and two lowercase hex digits.
const std::string kReplacement = "\xEF\xBF\xBD";

// The generator at the end of each suite makes name part of the test's name, so it must be unique
// within its suite and hold only letters, digits or underscores.
struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ValidUtf8Test : public testing::TestWithParam<TextCase> {};

TEST_P(ValidUtf8Test, KeepsWellFormedReplacesTheRest) { EXPECT_EQ(ValidUtf8(GetParam().text), GetParam().expected); }

// The count of replacements matters: a malformed sequence costs one per byte, so the cut-off E3 82
// gives two. Reading resumes at the very next byte, which is why C3 28 keeps its "(".
INSTANTIATE_TEST_SUITE_P(
    Bytes, ValidUtf8Test,
    testing::Values(TextCase{"Ascii", "ok.csv", "ok.csv"},
                    TextCase{"JapaneseKept", "\xE8\xA8\x88\xE7\xAE\x97", "\xE8\xA8\x88\xE7\xAE\x97"},
                    TextCase{"FourByteKept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    TextCase{"LeadWithoutContinuation", "\xC3\x28", kReplacement + "("},
                    TextCase{"StrayContinuation", "a\x80z", "a" + kReplacement + "z"},
                    TextCase{"Latin1", "\xE9t\xE9", kReplacement + "t" + kReplacement},
                    TextCase{"CutAtTheEnd", "1\xE3\x82", "1" + kReplacement + kReplacement},
                    TextCase{"Overlong", "\xC0\xAF", kReplacement + kReplacement},
                    TextCase{"OverlongThreeBytes", "\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},
                    TextCase{"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                    TextCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80",
                             kReplacement + kReplacement + kReplacement + kReplacement},
                    TextCase{"ShiftJis", "\x82\x50", kReplacement + "P"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class TerminalSafeTest : public testing::TestWithParam<TextCase> {};

TEST_P(TerminalSafeTest, WritesControlBytesAsEscapes) { EXPECT_EQ(TerminalSafe(GetParam().text), GetParam().expected); }

// A line feed passes here, but a carriage return and a tab do not. C2 9B is escaped while C2 A9
// stays, so the lead byte alone cannot decide. The literal is split after \x9B because the 2 would
// otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Bytes, TerminalSafeTest,
                         testing::Values(TextCase{"PlainKept", "a.csv: Disk full\n", "a.csv: Disk full\n"},
                                         TextCase{"EscapeSequence", "\x1b]0;owned\x07.csv", "\\x1b]0;owned\\x07.csv"},
                                         TextCase{"CarriageReturnAndTab", "a\rb\tc", "a\\x0db\\x09c"},
                                         TextCase{"Delete", "a\x7f", "a\\x7f"},
                                         TextCase{"C1ControlSequenceIntroducer",
                                                  "a\xC2\x9B"
                                                  "2J",
                                                  "a\\xc2\\x9b2J"},
                                         TextCase{"OtherLatinKept", "\xC2\xA9\xC3\xA9", "\xC2\xA9\xC3\xA9"},
                                         TextCase{"JapaneseKept", "\xE8\xA8\x88", "\xE8\xA8\x88"}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class OneLineTest : public testing::TestWithParam<TextCase> {};

TEST_P(OneLineTest, WritesLineEndsAndNulAsEscapesToo) { EXPECT_EQ(OneLine(GetParam().text), GetParam().expected); }

// Here the line feed is escaped too, so a name cannot start a second message line. The NUL case
// passes the length 3, since without it the string would end after "a".
INSTANTIATE_TEST_SUITE_P(Bytes, OneLineTest,
                         testing::Values(TextCase{"PlainKept", "p1 a.csv", "p1 a.csv"},
                                         TextCase{"ForgedLine", "a\nevil.csv:1: forged", "a\\x0aevil.csv:1: forged"},
                                         TextCase{"CarriageReturn", "a\rb", "a\\x0db"},
                                         TextCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                                         TextCase{"EscapeSequence", "\x1b[2J", "\\x1b[2J"}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon::cli
