/*
 * Checks a single parabolic interpolation step: three abscissae and their values go in, and a
 * vertex, a predicted value and the value evaluated at the vertex come back. Failures travel as
 * special predicted values, and the traced line shows that a failed fit costs no evaluation and a
 * good one exactly one.
 */
#include "minimiser/parabolic_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/minimiser/traced_objective.h"

namespace quillon {
namespace {

using testing::TracedLine;

constexpr Real kTol = 1e-8L;
constexpr Real kEpsilon = 1.0842021724855044340e-19L;  // 2^-63, one unit of a 64-bit significand at 1

Real Parabola(Real t) { return 3 * (t - 0.7L) * (t - 0.7L) + 5; }

TEST(ParabolicStep, AbscissaeCloserThanTolFailWithoutEvaluating) {
    TracedLine phi(Parabola);
    // The abscissae 0 and 5e-9 lie closer than tol = 1e-8. The values 5, 5, 5 are collinear as
    // well, so the expected code also pins the spacing test as the one that decides.
    const ParabolicFit fit = ParabolicStep(phi, kTol, 0, 0.5L * kTol, 1, 5, 5, 5);
    EXPECT_EQ(fit.predicted, kAbscissaeTooClose);
    EXPECT_TRUE(fit.Failed());
    EXPECT_TRUE(phi.abscissae.empty());
}

TEST(ParabolicStep, CollinearPointsFailWithoutEvaluating) {
    TracedLine phi(Parabola);
    const ParabolicFit fit = ParabolicStep(phi, kTol, 0, 1, 2, 1, 2, 3);
    EXPECT_EQ(fit.predicted, kPointsCollinear);
    EXPECT_TRUE(phi.abscissae.empty());
}

TEST(ParabolicStep, VertexOnTheBracketEndFailsButIsReported) {
    // Through (0, 4), (1, 1), (2, 0): t^2 - 4t + 4, vertex exactly at t3 = 2.
    TracedLine phi(Parabola);
    const ParabolicFit fit = ParabolicStep(phi, kTol, 0, 1, 2, 4, 1, 0);
    EXPECT_EQ(fit.predicted, kVertexOutsideBracket);
    EXPECT_EQ(fit.vertex, 2.0L);
    EXPECT_TRUE(phi.abscissae.empty());
}

TEST(ParabolicStep, FailureValuesLieBelowTheThreshold) {
    for (Real failure : {kVertexOutsideBracket, kAbscissaeTooClose, kPointsCollinear}) {
        EXPECT_LT(failure, kParabolaFailureThreshold);
    }
}

TEST(ParabolicStep, QuadraticGivesItsVertexAndValueWithOneEvaluation) {
    TracedLine phi(Parabola);
    const ParabolicFit fit = ParabolicStep(phi, kTol, 0, 0.5L, 2, Parabola(0), Parabola(0.5L), Parabola(2));
    EXPECT_FALSE(fit.Failed());
    // The data come from 3(t - 0.7)^2 + 5 itself, so the fit must return 0.7 and 5 up to a few
    // units of rounding.
    EXPECT_NEAR(fit.vertex, 0.7L, 16 * kEpsilon);
    EXPECT_NEAR(fit.predicted, 5.0L, 64 * kEpsilon);
    ASSERT_EQ(phi.abscissae.size(), 1u);
    EXPECT_EQ(phi.abscissae[0], fit.vertex);
    EXPECT_EQ(fit.value, Parabola(fit.vertex));
}

}  // namespace
}  // namespace quillon
