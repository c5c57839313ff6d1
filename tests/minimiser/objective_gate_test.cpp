/*
 * Checks the gate through which a minimiser reaches its objective: it counts evaluations, turns
 * infinite or NaN points and values into exceptions, and remembers the lowest value with its
 * point. The tests build their gates over small free functions, so counts and best values start
 * afresh. Coordinates are 1-based, and components a test leaves unset read as 0.
 */
#include "minimiser/objective_gate.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillon {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

Real SumOfFirstTwo(const RealVector& x, int) { return x[1] + x[2]; }
Real AlwaysNaN(const RealVector&, int) { return kNaN; }
Real AlwaysInfinite(const RealVector&, int) { return -kInf; }

TEST(ObjectiveGate, CountsEveryEvaluation) {
    ObjectiveGate gate(SumOfFirstTwo, 2);
    RealVector x;
    x[1] = 1.5L;
    x[2] = 2.0L;
    EXPECT_EQ(gate(x), 3.5L);
    EXPECT_EQ(gate(x), 3.5L);
    EXPECT_EQ(gate.Evaluations(), 2u);
}

TEST(ObjectiveGate, RaisesOnValuesTheFloatingPointUnitWouldRaiseOn) {
    RealVector x;
    ObjectiveGate nan(AlwaysNaN, 1);
    EXPECT_THROW(nan(x), InvalidOperationError);
    ObjectiveGate infinite(AlwaysInfinite, 1);
    EXPECT_THROW(infinite(x), OverflowError);
}

TEST(ObjectiveGate, RaisesOnPointsThatOverflowedOrAreNotNumbers) {
    ObjectiveGate gate(SumOfFirstTwo, 2);
    RealVector x;
    x[2] = kInf;
    EXPECT_THROW(gate(x), OverflowError);
    x[2] = kNaN;
    EXPECT_THROW(gate(x), InvalidOperationError);
    // A rejected point does not count as an evaluation: after two throws the count is still 0.
    EXPECT_EQ(gate.Evaluations(), 0u);
}

TEST(ObjectiveGate, RemembersTheFirstPointOfTheLowestValue) {
    ObjectiveGate gate(SumOfFirstTwo, 2);
    // Before the first evaluation the best value is infinity, so any finite value replaces it.
    EXPECT_EQ(gate.BestValue(), kInf);
    struct Evaluation {
        Real x1, x2;
        Real bestValue, bestX1;
    };
    // A later point of the same value does not replace the first one.
    const Evaluation evaluations[] = {
        {3.0L, 0.0L, 3.0L, 3.0L}, {0.25L, 0.75L, 1.0L, 0.25L}, {0.5L, 0.5L, 1.0L, 0.25L},
        {1.0L, 1.0L, 1.0L, 0.25L}, {-2.0L, 1.5L, -0.5L, -2.0L},
    };
    // The sums run 3, 1, 1, 2, -0.5: the second 1 is a tie and keeps x1 = 0.25, the 2 is worse,
    // and -0.5 takes over.
    for (const Evaluation& e : evaluations) {
        RealVector x;
        x[1] = e.x1;
        x[2] = e.x2;
        gate(x);
        EXPECT_EQ(gate.BestValue(), e.bestValue) << "after (" << e.x1 << ", " << e.x2 << ")";
        EXPECT_EQ(gate.BestPoint()[1], e.bestX1) << "after (" << e.x1 << ", " << e.x2 << ")";
    }
}

TEST(ObjectiveGate, IgnoresComponentsBeyondN) {
    ObjectiveGate gate(SumOfFirstTwo, 2);
    RealVector x;
    x[3] = kNaN;
    EXPECT_EQ(gate(x), 0.0L);
}

}  // namespace
}  // namespace quillon
