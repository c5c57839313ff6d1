#include "analysis/probability/wilson_interval.h"

#include <gtest/gtest.h>

#include <limits>

#include "toolkit/errors.h"

namespace quillon {
namespace {

struct WilsonCase {
    Real successes;
    Real trials;
    Real lower;
    Real upper;
};

// Expected ends from the closed form (p + z²/2n ± z·√(p(1-p)/n + z²/4n²)) / (1 + z²/n)
// with z = Φ⁻¹(0.975), evaluated once with mpmath at 30 digits. 8 of 10 is
// also the textbook example (0.4902, 0.9433) in Newcombe, Statistics in
// Medicine 17 (1998), 857-872.
const WilsonCase kCases[] = {
    {8, 10, 0.490162471536641703262L, 0.943317848545624745109L},
    {0, 10, 0.0L, 0.277532799862889252715L},
    {10, 10, 0.722467200137110747285L, 1.0L},
    {30, 60, 0.377350242415557677274L, 0.622649757584442322726L},
    {1, 1, 0.206549314377237387968L, 1.0L},
    {20, 100, 0.133366933331032513757L, 0.288829165593158897045L},
};

TEST(WilsonIntervalTest, EndsMatchTheClosedForm) {
    const Real tolerance = 16 * std::numeric_limits<Real>::epsilon();
    for (const WilsonCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.successes << " of " << c.trials);
        const Interval interval = WilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(interval.lower, c.lower, tolerance);
        EXPECT_NEAR(interval.upper, c.upper, tolerance);
    }
}

TEST(WilsonIntervalTest, StaysInsideTheUnitInterval) {
    EXPECT_EQ(WilsonInterval(0, 7).lower, 0.0L);
    EXPECT_EQ(WilsonInterval(7, 7).upper, 1.0L);
}

TEST(WilsonIntervalTest, RefusesImpossibleCounts) {
    EXPECT_THROW(WilsonInterval(0, 0), DomainError);
    EXPECT_THROW(WilsonInterval(-1, 5), DomainError);
    EXPECT_THROW(WilsonInterval(6, 5), DomainError);
}

}  // namespace
}  // namespace quillon
