/*
 * Checks the text FloatToStrF gives a number in the General format. A table of cases runs through
 * one parameterised body that compares the whole string, and the instantiations group the cases by
 * precision or rounding. The prefix of each instantiation lets a case name such as Zero appear in
 * two of them. The decimal separator and the digits argument, which the body does not vary, have
 * plain tests of their own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/named_case.h"
#include "toolkit/number_text.h"

namespace quillon {
namespace {

// The base is the first element of this aggregate, so a case is written {name, value, precision,
// text} without inner braces. A constructor here would break that form.
struct FormatCase : test::NamedCase {
    Real value;
    int precision;
    const char* text;
};

class FloatToStrFGeneral : public testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrFGeneral, WritesTheExpectedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FloatToStrF(c.value, FloatFormat::General, c.precision, 3), c.text);
}

constexpr Real kInf = std::numeric_limits<Real>::infinity();
// Negating it flips only the sign, which the text must show as -NAN, whereas negative zero must
// lose its sign.
constexpr Real kNan = std::numeric_limits<Real>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    ReportPrecision, FloatToStrFGeneral,
    testing::Values(FormatCase{"RoundedToFiveDigits", 1.234567L, 5, "1.2346"}, FormatCase{"Half", 0.5L, 5, "0.5"},
                    FormatCase{"SmallNegative", -0.00012L, 5, "-0.00012"},
                    FormatCase{"FixedBelowOneThousandth", 0.000123456L, 5, "0.00012346"},
                    FormatCase{"ExponentBelowOneTenThousandth", 0.0000123456L, 5, "1.2346E-5"},
                    FormatCase{"ExponentBeyondThePrecision", 123456789.0L, 5, "1.2346E8"},
                    FormatCase{"RoundsUpToTheNextPower", 99999.5L, 5, "1E5"},
                    FormatCase{"FiveNines", 99999.4L, 5, "99999"},
                    FormatCase{"RoundsToAWholeNumber", 12345.6L, 5, "12346"}, FormatCase{"One", 1.0L, 5, "1"},
                    FormatCase{"TwentyFive", 25.0L, 5, "25"}, FormatCase{"ExponentWithAFraction", 1.5e8L, 5, "1.5E8"},
                    FormatCase{"NegativeWithANegativeExponent", -2.5e-7L, 5, "-2.5E-7"},
                    FormatCase{"JustBelowOneTenThousandth", 0.00009999L, 5, "9.999E-5"},
                    FormatCase{"RoundsUpToOneTenThousandth", 0.0000999995L, 5, "0.0001"},
                    FormatCase{"Tiny", 1e-4000L, 5, "1E-4000"}, FormatCase{"Huge", 1e4000L, 5, "1E4000"},
                    FormatCase{"Zero", 0.0L, 5, "0"}, FormatCase{"NegativeZero", -0.0L, 5, "0"},
                    FormatCase{"Infinity", kInf, 5, "INF"}, FormatCase{"MinusInfinity", -kInf, 5, "-INF"},
                    FormatCase{"Nan", kNan, 5, "NAN"}, FormatCase{"NegativeNan", -kNan, 5, "-NAN"}),
    test::CaseName{});

// A precision of 19 still yields at most 18 significant digits, so 1e18, with 19 digits before the
// point, takes an exponent.
INSTANTIATE_TEST_SUITE_P(ProgressPrecision, FloatToStrFGeneral,
                         testing::Values(FormatCase{"OneThird", 1.0L / 3.0L, 19, "0.333333333333333333"},
                                         FormatCase{"TenToTheEighteen", 1e18L, 19, "1E18"},
                                         FormatCase{"ExactFraction", 123.25L, 19, "123.25"},
                                         FormatCase{"Zero", 0.0L, 19, "0"}, FormatCase{"NegativeZero", -0.0L, 19, "0"},
                                         FormatCase{"TwoThirds", 2.0L / 3.0L, 19, "0.666666666666666667"},
                                         FormatCase{"FifteenDigitNegative", -122.207203836029L, 19,
                                                    "-122.207203836029"}),
                         test::CaseName{});

// The 18 leading digits are rounded ties to even before the half-up rounding to
// the precision; these values lie exactly halfway between two 18-digit strings.
INSTANTIATE_TEST_SUITE_P(
    TiesToEven, FloatToStrFGeneral,
    testing::Values(FormatCase{"TieKeepsTheEvenDigit", 123456789012345678.5L, 18, "123456789012345678"},
                    FormatCase{"TieRoundsUpToEven", 123456789012345677.5L, 18, "123456789012345678"},
                    FormatCase{"TieInExponentKeepsEven", 1234567890123456785.0L, 18, "1.23456789012345678E18"},
                    FormatCase{"TieInExponentRoundsUpToEven", 1234567890123456775.0L, 18, "1.23456789012345678E18"},
                    // ...049 becomes ...05 at 18 digits, which then rounds up at 17.
                    FormatCase{"RoundedTwice", 1000000000000000049.0L, 17, "1.0000000000000001E18"}),
    test::CaseName{});

// Precisions below 2 act as 2 and those above 18 as 18. With precision 1, 123 has three whole
// digits against two allowed and becomes 1.2E2.
INSTANTIATE_TEST_SUITE_P(PrecisionLimits, FloatToStrFGeneral,
                         testing::Values(FormatCase{"OneDigitGivesTwo", 1.234567L, 1, "1.2"},
                                         FormatCase{"NegativeGivesTwo", 1.234567L, -5, "1.2"},
                                         FormatCase{"OneDigitBeyondTwoGivesExponent", 123.0L, 1, "1.2E2"},
                                         FormatCase{"TwoDigits", 99.0L, 2, "99"},
                                         FormatCase{"AtMostEighteenDigits", 1.0L / 3.0L, 40, "0.333333333333333333"}),
                         test::CaseName{});

TEST(FloatToStrF, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(FloatToStrF(1.234567L, FloatFormat::General, 5, 3, ','), "1,2346");
    EXPECT_EQ(FloatToStrF(0.0000123456L, FloatFormat::General, 5, 3, ','), "1,2346E-5");
}

// The exponent stays E8, without padding, for 0 as for 4.
TEST(FloatToStrF, DigitsHaveNoEffect) {
    EXPECT_EQ(FloatToStrF(123456789.0L, FloatFormat::General, 5, 0), "1.2346E8");
    EXPECT_EQ(FloatToStrF(123456789.0L, FloatFormat::General, 5, 4), "1.2346E8");
}

}  // namespace
}  // namespace quillon
