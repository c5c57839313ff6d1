/*
 * Checks that QuotedText puts a text in quotes, replaces what exceeds kQuotedCharacters characters
 * with an ellipsis, and spells out a leading byte-order mark. Each case pairs a text with its full
 * quoted form.
 */
#include "toolkit/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/named_case.h"

namespace quillon {
namespace {

struct QuoteCase : test::NamedCase {
    // Both strings are owned, because several cases are concatenated at run time.
    std::string text;
    std::string quoted;
};

class QuotedTextTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedTextTest, QuotesCutsAndNamesTheByteOrderMark) {
    EXPECT_EQ(QuotedText(GetParam().text), GetParam().quoted);
}

const std::string kEllipsis = "\xE2\x80\xA6";
// The parentheses matter: braces would make a string of two characters. The multibyte case writes
// 40 and 41 outright, so it holds only while kQuotedCharacters is 40.
const std::string kForty(kQuotedCharacters, '7');
// "カ" takes three bytes: the cut counts characters and keeps each whole.
const std::string kKa = "\xE3\x82\xAB";

std::string Repeated(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The literal after the byte-order mark is split because a hex escape would otherwise take in the
// digits 20 that follow.
INSTANTIATE_TEST_SUITE_P(Texts, QuotedTextTest,
                         testing::Values(QuoteCase{"Empty", "", "\"\""}, QuoteCase{"Short", "1.5", "\"1.5\""},
                                         QuoteCase{"AtTheLength", kForty, "\"" + kForty + "\""},
                                         QuoteCase{"LongerIsCut", kForty + "89", "\"" + kForty + kEllipsis + "\""},
                                         QuoteCase{"TwentyMegabytesAreCut", std::string(20 << 20, '7'),
                                                   "\"" + kForty + kEllipsis + "\""},
                                         QuoteCase{"MultibyteCharactersCount", Repeated(kKa, 41),
                                                   "\"" + Repeated(kKa, 40) + kEllipsis + "\""},
                                         QuoteCase{"ByteOrderMarkNamed",
                                                   "\xEF\xBB\xBF"
                                                   "20",
                                                   "\"<U+FEFF byte-order mark>20\""}),
                         test::CaseName{});

}  // namespace
}  // namespace quillon
