#include "model/normal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "toolkit/errors.h"

namespace quillon {
namespace {

// Values listed to 15 decimal places are checked to half a unit in that place.
constexpr Real kFifteenDigits = 0.5e-15L;

struct ListedValue {
    Real x;
    Real expected;
};

TEST(NormalArea, ListedValues) {
    const ListedValue table[] = {
        {1.0L, 0.341344746068543L},
        {5.0L, 0.499999713348428L},
        {6.8L, 0.499999999994769L},   // last point of the series
        {6.81L, 0.499999999995120L},  // first points of the tail formula
    };
    for (const auto& row : table) {
        EXPECT_NEAR(NormalArea(row.x), row.expected, kFifteenDigits) << "x = " << row.x;
    }
}

TEST(NormalArea, ZeroAndEven) {
    EXPECT_EQ(NormalArea(0.0L), 0.0L);
    for (Real x : {0.3L, 1.0L, 2.5L, 6.8L, 6.81L, 8.0L, 12.0L}) {
        EXPECT_EQ(NormalArea(-x), NormalArea(x)) << "x = " << x;
    }
}

// The series must run to full precision everywhere it is used, right up to
// the regime boundary; the reference is the C library's erf.
TEST(NormalArea, SeriesMatchesErfToTheLastDigits) {
    const Real sqrt2 = std::sqrt(2.0L);
    for (Real x : {0.01L, 0.5L, 1.0L, 2.0L, 3.3L, 4.75L, 5.9L, 6.5L, 6.8L}) {
        EXPECT_NEAR(NormalArea(x), std::erf(x / sqrt2) / 2, 8 * LDBL_EPSILON) << "x = " << x;
    }
}

// Beyond 6.8 the tail probability 0.5 - NormalArea is within 1e-5 relative of
// the true one, up to the 2^-65 grain of reals just below one half.
TEST(NormalArea, TailFormulaAccuracy) {
    const Real sqrt2 = std::sqrt(2.0L);
    const Real grain = std::ldexp(1.0L, -65);
    for (Real x : {6.81L, 7.0L, 7.5L, 8.0L, 8.5L, 9.0L}) {
        const Real tail = 0.5L - NormalArea(x);
        const Real truth = std::erfc(x / sqrt2) / 2;
        EXPECT_LE(std::fabs(tail - truth), 1e-5L * truth + grain) << "x = " << x;
    }
}

TEST(NormalArea, RegimesMeetAtSixPointEightWithATinyStep) {
    const Real series = NormalArea(6.8L);
    const Real tail = NormalArea(std::nextafter(6.8L, 7.0L));
    EXPECT_NE(series, tail);  // the two formulas really switch here
    EXPECT_LT(std::fabs(series - tail), 5e-17L);
}

TEST(NormalCdf, ListedValues) {
    const ListedValue table[] = {
        {1.0L, 0.841344746068543L},
        {-1.96L, 0.0249978951482204L},
    };
    for (const auto& row : table) {
        EXPECT_NEAR(NormalCdf(row.x), row.expected, kFifteenDigits) << "x = " << row.x;
    }
}

TEST(NormalCdf, ExactValues) {
    const ListedValue table[] = {
        {0.0L, 0.5L},
        {-9.2L, std::ldexp(1.0L, -65)},
        {-9.3L, 0.0L},
        {-40.0L, 0.0L},
        {9.2L, 1.0L},
        {40.0L, 1.0L},
        {std::numeric_limits<Real>::infinity(), 1.0L},
        {-std::numeric_limits<Real>::infinity(), 0.0L},
    };
    for (const auto& row : table) {
        EXPECT_EQ(NormalCdf(row.x), row.expected) << "x = " << row.x;
    }
}

TEST(NormalCdf, SymmetricToTheLastDigit) {
    for (Real x : {0.1L, 1.0L, 1.96L, 3.0L, 6.8L, 7.3L, 9.0L}) {
        EXPECT_NEAR(NormalCdf(x) + NormalCdf(-x), 1.0L, LDBL_EPSILON) << "x = " << x;
    }
}

// The lower tail comes from subtracting an area from one half, so it is a
// whole multiple of 2^-65; the complement of the upper tail of 2^-64.
TEST(NormalCdf, TailsAreMultiplesOfTheGrainBelowOne) {
    for (Real x : {0.8L, 2.0L, 5.0L, 7.0L, 8.7L, 9.1L}) {
        const Real lowerUnits = std::ldexp(NormalCdf(-x), 65);
        EXPECT_EQ(lowerUnits, std::trunc(lowerUnits)) << "x = " << -x;
        const Real upperUnits = std::ldexp(1.0L - NormalCdf(x), 64);
        EXPECT_EQ(upperUnits, std::trunc(upperUnits)) << "x = " << x;
    }
}

TEST(NormalPdf, ListedValues) {
    EXPECT_NEAR(NormalPdf(0.0L), 0.398942280401433L, kFifteenDigits);
    EXPECT_NEAR(NormalPdf(1.0L), 0.241970724519143L, kFifteenDigits);
    EXPECT_EQ(NormalPdf(-1.0L), NormalPdf(1.0L));
}

// Φ is NormalCdf's to the bit; the density is NormalPdf's to the bit in the
// tail, where both take exp(-x²/2), and within a few units of the last
// place below it, where it is exp(-x²/8) to the fourth power.
// Φ(x), 1 - Φ(x) and φ(x) to 25 digits (mpmath, 40 digits), far beyond the
// point where NormalCdf rounds to 0.
struct TailCase {
    Real x;
    Real below;
    Real above;
    Real density;
};

TEST(NormalTailsAndDensity, EachTailToFullRelativePrecision) {
    // erfc's own error and the rounding of x/√2, which grows as x²·ε.
    constexpr Real kTailUlps = 16.0L * LDBL_EPSILON;
    const TailCase cases[] = {
        {0.0L, 0.5L, 0.5L, 0.3989422804014326779399461L},
        {0.3L, 0.617911422188952637306529L, 0.382088577811047362693471L, 0.3813878154605240856080305L},
        {-1.7L, 0.044565462758543039487433L, 0.955434537241456960512567L, 0.09404907737688692316286636L},
        {3.25L, 0.9994229749576092329570831L, 5.770250423907670429169193e-4L, 2.029048057299767785656041e-3L},
        {-5.5L, 1.898956246588771938385127e-8L, 0.9999999810104375341122806L, 1.076976004254327635878203e-7L},
        {-6.8L, 5.230957544144587508726616e-12L, 0.9999999999947690424558554L, 3.630961501791791222656139e-11L},
        {-8.0L, 6.220960574271784123515995e-16L, 0.9999999999999993779039426L, 5.052271083536892287950185e-15L},
        {-9.3L, 7.022284240441672958776538e-21L, 0.9999999999999999999929777L, 6.60457986073933845965637e-20L},
        {-20.0L, 2.753624118606233695075623e-89L, 1.0L, 5.520948362159763189582736e-88L},
        {-40.0L, 3.655893540915029703748986e-350L, 1.0L, 1.463270250838303178737097e-348L},
        {-100.0L, 1.34417907674419830507308e-2174L, 1.0L, 1.344313467781723043340843e-2172L},
    };
    for (const TailCase& c : cases) {
        const Real tolerance = kTailUlps * (1.0L + c.x * c.x);
        const NormalTails tails = NormalTailsAndDensity(c.x);
        EXPECT_NEAR(tails.below / c.below, 1.0L, tolerance) << c.x;
        EXPECT_NEAR(tails.above / c.above, 1.0L, tolerance) << c.x;
        EXPECT_NEAR(tails.density / c.density, 1.0L, tolerance) << c.x;
        // The mirror point swaps the tails exactly.
        const NormalTails mirror = NormalTailsAndDensity(-c.x);
        EXPECT_EQ(mirror.below, tails.above) << c.x;
        EXPECT_EQ(mirror.above, tails.below) << c.x;
    }
    EXPECT_THROW(NormalTailsAndDensity(std::numeric_limits<Real>::quiet_NaN()), InvalidOperationError);
}

TEST(NormalFunctions, FloatingPointFaults) {
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    EXPECT_THROW(NormalArea(nan), InvalidOperationError);
    EXPECT_THROW(NormalCdf(nan), InvalidOperationError);
    // x² of a huge argument overflows.
    EXPECT_THROW(NormalArea(1e3000L), OverflowError);
    EXPECT_THROW(NormalPdf(-1e3000L), OverflowError);
}

}  // namespace
}  // namespace quillon
