#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "toolkit/number_text.h"

namespace quillon {
namespace {

struct FormatCase {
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
constexpr Real kNan = std::numeric_limits<Real>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    ReportPrecision, FloatToStrFGeneral,
    testing::Values(FormatCase{1.234567L, 5, "1.2346"}, FormatCase{0.5L, 5, "0.5"},
                    FormatCase{-0.00012L, 5, "-0.00012"},
                    FormatCase{0.000123456L, 5, "0.00012346"},
                    FormatCase{0.0000123456L, 5, "1.2346E-5"},
                    FormatCase{123456789.0L, 5, "1.2346E8"}, FormatCase{99999.5L, 5, "1E5"},
                    FormatCase{99999.4L, 5, "99999"}, FormatCase{12345.6L, 5, "12346"},
                    FormatCase{1.0L, 5, "1"}, FormatCase{25.0L, 5, "25"},
                    FormatCase{1.5e8L, 5, "1.5E8"}, FormatCase{-2.5e-7L, 5, "-2.5E-7"},
                    FormatCase{0.00009999L, 5, "9.999E-5"},
                    FormatCase{0.0000999995L, 5, "0.0001"},
                    FormatCase{1e-4000L, 5, "1E-4000"}, FormatCase{1e4000L, 5, "1E4000"},
                    FormatCase{0.0L, 5, "0"}, FormatCase{-0.0L, 5, "0"},
                    FormatCase{kInf, 5, "INF"}, FormatCase{-kInf, 5, "-INF"},
                    FormatCase{kNan, 5, "NAN"}, FormatCase{-kNan, 5, "-NAN"}));

INSTANTIATE_TEST_SUITE_P(
    ProgressPrecision, FloatToStrFGeneral,
    testing::Values(FormatCase{1.0L / 3.0L, 19, "0.333333333333333333"},
                    FormatCase{1e18L, 19, "1E18"}, FormatCase{123.25L, 19, "123.25"},
                    FormatCase{0.0L, 19, "0"}, FormatCase{-0.0L, 19, "0"},
                    FormatCase{2.0L / 3.0L, 19, "0.666666666666666667"},
                    FormatCase{-122.207203836029L, 19, "-122.207203836029"}));

// The 18 leading digits are rounded ties to even before the half-up rounding to
// the precision; these values lie exactly halfway between two 18-digit strings.
INSTANTIATE_TEST_SUITE_P(
    TiesToEven, FloatToStrFGeneral,
    testing::Values(FormatCase{123456789012345678.5L, 18, "123456789012345678"},
                    FormatCase{123456789012345677.5L, 18, "123456789012345678"},
                    FormatCase{1234567890123456785.0L, 18, "1.23456789012345678E18"},
                    FormatCase{1234567890123456775.0L, 18, "1.23456789012345678E18"},
                    // ...049 becomes ...05 at 18 digits, which then rounds up at 17.
                    FormatCase{1000000000000000049.0L, 17, "1.0000000000000001E18"}));

INSTANTIATE_TEST_SUITE_P(
    PrecisionLimits, FloatToStrFGeneral,
    testing::Values(FormatCase{1.234567L, 1, "1.2"}, FormatCase{1.234567L, -5, "1.2"},
                    FormatCase{123.0L, 1, "1.2E2"}, FormatCase{99.0L, 2, "99"},
                    FormatCase{1.0L / 3.0L, 40, "0.333333333333333333"}));

TEST(FloatToStrF, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(FloatToStrF(1.234567L, FloatFormat::General, 5, 3, ','), "1,2346");
    EXPECT_EQ(FloatToStrF(0.0000123456L, FloatFormat::General, 5, 3, ','), "1,2346E-5");
}

TEST(FloatToStrF, DigitsHaveNoEffect) {
    EXPECT_EQ(FloatToStrF(123456789.0L, FloatFormat::General, 5, 0), "1.2346E8");
    EXPECT_EQ(FloatToStrF(123456789.0L, FloatFormat::General, 5, 4), "1.2346E8");
}

}  // namespace
}  // namespace quillon
