/*
 * Checks rounding to the nearest 32-bit integer with ties going to the even neighbour, on both
 * sides of zero and at both ends of the range. Values that don't fit and NaN must throw, each with
 * its own error type.
 */
#include "analysis/plot/round_half_even.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

struct RoundCase : test::NamedCase {
    Real value;
    int expected;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{"Half", 0.5L, 0}, RoundCase{"OneAndAHalf", 1.5L, 2},
                                           RoundCase{"TwoAndAHalf", 2.5L, 2}, RoundCase{"MinusHalf", -0.5L, 0},
                                           RoundCase{"MinusOneAndAHalf", -1.5L, -2},
                                           RoundCase{"MinusTwoAndAHalf", -2.5L, -2},
                                           RoundCase{"JustBelowTwoAndAHalf", 2.4999L, 2},
                                           RoundCase{"JustAboveTwoAndAHalf", 2.5001L, 3},
                                           RoundCase{"JustBelowMinusTwoAndAHalf", -2.5001L, -3},
                                           RoundCase{"TwentyEightPoint8", 28.8L, 29},
                                           RoundCase{"HundredPoint8", 100.8L, 101},
                                           RoundCase{"LargestIntPoint4", 2147483647.4L, 2147483647},
                                           RoundCase{"SmallestIntMinusHalf", -2147483648.5L, -2147483648}),
                         test::CaseName{});

TEST(RoundHalfEvenLimits, ValuesBeyondA32BitIntegerAreRangeErrors) {
    // The range has to be judged on the rounded result: this value lies between 2147483647, which
    // is odd, and 2147483648, which is even, and so leaves the range, while 2147483647.4 stays
    // inside.
    EXPECT_THROW(RoundHalfEven(2147483647.5L), RangeError);  // rounds up to 2^31
    EXPECT_THROW(RoundHalfEven(-2147483649.0L), RangeError);
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<Real>::infinity()), RangeError);
    EXPECT_THROW(RoundHalfEven(-std::numeric_limits<Real>::infinity()), RangeError);
}

TEST(RoundHalfEvenLimits, NanIsAnInvalidOperation) {
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<Real>::quiet_NaN()), InvalidOperationError);
}

}  // namespace
}  // namespace quillon
