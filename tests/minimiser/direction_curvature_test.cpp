#include "minimiser/direction_curvature.h"

#include <gtest/gtest.h>

#include "tests/minimiser/traced_objective.h"

namespace quillon {
namespace {

using testing::TracedObjective;

constexpr Real kTol = 1e-8L;
constexpr Real kEps = 1e-16L;
constexpr Real kH0 = 10 * kTol;

TEST(ValuesDiffer, Thresholds) {
    struct Case {
        Real a, b;
        bool differ;
    };
    const Case cases[] = {
        {0, 5 * kEps, false},        // both practically zero: the sum is below 10·eps
        {1, 1 + 25 * kEps, true},    // 25·eps >= 10·eps·(2 + 25·eps)
        {1, 1 + 15 * kEps, false},   // 15·eps < 10·eps·(2 + 15·eps)
        {0, 10 * kEps, true},        // both bounds reached with equality
        {-1, 1, true},
        {7, 7, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValuesDiffer(c.a, c.b, kEps), c.differ) << c.a << " vs " << c.b;
}

// psi(t) along the diagonal direction (1, 1) of two variables from (x, x).
class DirectionCurvatureTest : public ::testing::Test {
protected:
    Real Estimate(std::function<Real(Real)> alongDiagonal, Real start) {
        objective.f = [alongDiagonal](const RealVector& x) { return alongDiagonal(x[1]); };
        RealVector point;
        point[1] = start;
        point[2] = start;
        RealVector direction;
        direction[1] = 1;
        direction[2] = 1;
        ObjectiveGate gate(ObjectiveFn::bind(objective), 2);
        return DirectionCurvature(gate, point, direction, kH0, kEps);
    }
    // The abscissae of the last two evaluations, f1 at h and f2 at 2h.
    Real StepOfF1(Real start) const { return objective.points.at(objective.points.size() - 2)[1] - start; }
    Real StepOfF2(Real start) const { return objective.points.back()[1] - start; }

    TracedObjective objective;
};

TEST_F(DirectionCurvatureTest, QuadraticGivesItsLeadingCoefficient) {
    for (Real a : {2.5L, 1e-4L, -3.0L}) {
        objective.points.clear();
        EXPECT_NEAR(Estimate([a](Real t) { return a * t * t - 4 * t; }, 0), a, std::fabs(a) * 1e-6L);
    }
}

TEST_F(DirectionCurvatureTest, PositiveSideDifferingAtOnceUsesTwoAndFourH0) {
    const Real c = Estimate([](Real t) { return 1 + t; }, 0);
    EXPECT_EQ(objective.points.size(), 1u + 2u + 2u);
    EXPECT_NEAR(StepOfF1(0), 2 * kH0, 1e-25L);
    EXPECT_NEAR(StepOfF2(0), 4 * kH0, 1e-25L);
    EXPECT_NEAR(c, 0.0L, 1e-6L);
}

TEST_F(DirectionCurvatureTest, NegativeSideAloneDifferingUsesTheNegativeSide) {
    // Level to the right of 0, a kink to the left.
    Estimate([](Real t) { return t > 0 ? 1.0L : 1 - t; }, 0);
    EXPECT_EQ(objective.points.size(), 1u + 2u + 2u);
    EXPECT_NEAR(StepOfF1(0), -2 * kH0, 1e-25L);
    EXPECT_NEAR(StepOfF2(0), -4 * kH0, 1e-25L);
}

TEST_F(DirectionCurvatureTest, StepDoublesUntilTheValuesSeparate) {
    // The quartic hardly changes near 0: at 2·h0 it differs by 1.6e-27.
    Estimate([](Real t) { return 1 + t * t * t * t; }, 0);
    EXPECT_GT(objective.points.size(), 1u + 2u + 2u);
    const Real h = StepOfF1(0);
    EXPECT_TRUE(ValuesDiffer(1 + h * h * h * h, 1, kEps));
    EXPECT_FALSE(ValuesDiffer(1 + h * h * h * h / 16, 1, kEps));
}

TEST_F(DirectionCurvatureTest, LevelFunctionEndsInOverflow) {
    EXPECT_THROW(Estimate([](Real) { return 2.0L; }, 0), OverflowError);
}

}  // namespace
}  // namespace quillon
