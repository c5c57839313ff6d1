#include "minimiser/golden_section.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/minimiser/traced_objective.h"

namespace quillon {
namespace {

using testing::TracedLine;

constexpr Real kTol = 1e-8L;

TEST(GoldenSection, RisingFunctionGivesZero) {
    TracedLine phi([](Real t) { return t; });
    EXPECT_EQ(GoldenSection(phi, 1, kTol), 0.0L);
    // phi(0), then halvings from 1/2 down to the first step below tol.
    EXPECT_EQ(phi.abscissae.size(), 1u + 27u);
    EXPECT_LT(phi.abscissae.back(), kTol);
}

TEST(GoldenSection, FirstTrialIsHalfTheStartingLength) {
    TracedLine phi([](Real t) { return (t - 3) * (t - 3); });
    GoldenSection(phi, 1, kTol);
    ASSERT_GE(phi.abscissae.size(), 2u);
    EXPECT_EQ(phi.abscissae[0], 0.0L);
    EXPECT_EQ(phi.abscissae[1], 0.5L);
}

TEST(GoldenSection, StopsAtATenthOfAPercentOfTheBracket) {
    TracedLine phi([](Real t) { return (t - 3) * (t - 3); });
    const Real t = GoldenSection(phi, 1, kTol);
    // The bracket [lo, hi] holds the minimum and is narrower than 0.001·hi.
    EXPECT_NEAR(t, 3.0L, 0.0005L * 3.01L);
    // Narrowing the bracket from 8 to tol would take about 40 golden steps;
    // the relative stop ends it after about 17.
    EXPECT_LT(phi.abscissae.size(), 30u);
}

TEST(GoldenSection, NeverSearchesTheNegativeSide) {
    TracedLine phi([](Real t) { return (t + 1) * (t + 1); });
    EXPECT_EQ(GoldenSection(phi, 4, kTol), 0.0L);
    for (Real t : phi.abscissae) EXPECT_GE(t, 0.0L);
}

}  // namespace
}  // namespace quillon
