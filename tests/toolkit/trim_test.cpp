#include <gtest/gtest.h>

#include <string>

#include "toolkit/number_text.h"

namespace quillon {
namespace {

TEST(Trim, StripsBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(Trim("  12 "), "12");
    EXPECT_EQ(Trim("\t\r\n12\x01"), "12");
    EXPECT_EQ(Trim(std::string("\0 7\0", 4)), "7");
    EXPECT_EQ(Trim("1 2"), "1 2");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
}

TEST(Trim, KeepsCharactersAboveTheBlank) {
    // Bytes of a UTF-8 sequence are above the blank when read unsigned.
    EXPECT_EQ(Trim(" \xE3\x81\x82 "), "\xE3\x81\x82");
    EXPECT_EQ(Trim("!x~"), "!x~");
}

}  // namespace
}  // namespace quillon
