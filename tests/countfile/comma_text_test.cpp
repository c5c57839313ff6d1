#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countfile/comma_text.h"

namespace quillon {
namespace {

struct SplitCase {
    std::string line;
    std::vector<std::string> fields;
};

class SplitCommaTextRule : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommaTextRule, GivesTheFields) {
    EXPECT_EQ(SplitCommaText(GetParam().line), GetParam().fields) << '[' << GetParam().line << ']';
}

using Fields = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommaTextRule,
    testing::Values(SplitCase{"10,40,35,15", Fields{"10", "40", "35", "15"}},
                    SplitCase{"1 2 3 4", Fields{"1", "2", "3", "4"}},
                    SplitCase{"  1 ,  2\t,3  4  ", Fields{"1", "2", "3", "4"}},
                    SplitCase{",,,", Fields{"", "", "", ""}},
                    SplitCase{",1", Fields{"", "1"}},
                    SplitCase{"1,", Fields{"1", ""}},
                    SplitCase{"1,,2", Fields{"1", "", "2"}},
                    SplitCase{"1, ", Fields{"1"}},
                    SplitCase{"", Fields{}},
                    SplitCase{"   ", Fields{}},
                    SplitCase{"\"a b\",c", Fields{"a b", "c"}},
                    SplitCase{"\"say \"\"hi\"\"\",x", Fields{"say \"hi\"", "x"}},
                    SplitCase{"\"\",1", Fields{"", "1"}},
                    SplitCase{"\"ab\"cd", Fields{"ab", "cd"}},
                    SplitCase{"\"open, to the end", Fields{"open, to the end"}},
                    SplitCase{"a\"b,c", Fields{"a\"b", "c"}},
                    SplitCase{"1\r2", Fields{"1", "2"}},
                    SplitCase{"\xE3\x81\x82,\xE3\x81\x84", Fields{"\xE3\x81\x82", "\xE3\x81\x84"}}));

}  // namespace
}  // namespace quillon
