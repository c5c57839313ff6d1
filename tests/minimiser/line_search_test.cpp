#include "minimiser/line_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/minimiser/traced_objective.h"

namespace quillon {
namespace {

using testing::TracedObjective;

constexpr Real kTol = 1e-8L;
constexpr Real kEps = 1e-16L;

// Line searches in two variables along the first coordinate, so the first
// component of a trial point is the trial step itself when P[1] = 0.
class LineSearchTest : public ::testing::Test {
protected:
    void Search(std::function<Real(Real)> alongFirst, Real secondCoordinate, Real step) {
        objective.f = [alongFirst](const RealVector& x) { return alongFirst(x[1]); };
        start[1] = 0;
        start[2] = secondCoordinate;
        direction[1] = 1;
        direction[2] = 0;
        ObjectiveGate gate(ObjectiveFn::bind(objective), 2);
        this->step = step;
        LineSearch(gate, start, direction, this->step, kTol, kEps);
    }
    Real FirstProbe() const { return objective.points.at(1)[1]; }

    TracedObjective objective;
    RealVector start;
    RealVector direction;
    Real step = 0;
};

Real Bowl(Real t) { return t * t; }

TEST_F(LineSearchTest, ZeroStepReturnsAfterOneEvaluation) {
    Search([](Real t) { return (t - 1) * (t - 1); }, 2, 0);
    EXPECT_EQ(step, 0.0L);
    EXPECT_EQ(objective.points.size(), 1u);
}

TEST_F(LineSearchTest, AutomaticFirstProbeScalesWithTheLargestCoordinate) {
    struct Case {
        Real largest;
        Real firstProbe;
    };
    // 500·tol·max|P| from max|P| = 0.01 upwards, else 5000·tol.
    for (Case c : {Case{2, 1e-5L}, Case{0.02L, 1e-7L}, Case{0.005L, 5e-5L}, Case{0, 5e-5L}}) {
        objective.points.clear();
        Search(Bowl, c.largest, -1);
        EXPECT_NEAR(FirstProbe(), c.firstProbe, c.firstProbe * 1e-15L) << "max|P| = " << c.largest;
    }
}

TEST_F(LineSearchTest, SuppliedStepIsTheFirstProbe) {
    Search([](Real t) { return (t - 0.3L) * (t - 0.3L); }, 2, 1);
    EXPECT_EQ(FirstProbe(), 1.0L);
    EXPECT_NEAR(step, 0.3L, 1e-12L);
}

TEST_F(LineSearchTest, AtAMinimumNothingMoves) {
    Search(Bowl, 2, -1);
    EXPECT_EQ(step, 0.0L);
    EXPECT_EQ(direction[1], 1.0L);
}

TEST_F(LineSearchTest, DecreaseOnTheNegativeSideOnlyTurnsTheDirection) {
    Search([](Real t) { return (t + 1) * (t + 1); }, 2, -1);
    EXPECT_EQ(direction[1], -1.0L);
    EXPECT_GT(step, 0.0L);
    EXPECT_NEAR(step, 1.0L, 1e-12L);
}

TEST_F(LineSearchTest, DecreaseOnBothSidesKeepsThePositiveSide) {
    // A double well with its minima at -1/sqrt 2 and +1/sqrt 2.
    Search([](Real t) { return t * t * t * t - t * t + 1; }, 2, -1);
    EXPECT_EQ(direction[1], 1.0L);
    EXPECT_NEAR(step, 1 / std::sqrt(2.0L), 1e-3L);
}

TEST_F(LineSearchTest, QuadraticIsSolvedByTheFirstRefit) {
    const auto parabola = [](Real t) { return 3 * (t - 0.7L) * (t - 0.7L) + 5; };
    Search(parabola, 0, -1);
    // f0, one probe pair at 5e-5, f_b again there, 15 doublings to 1.6384, then the first refit.
    ASSERT_GE(objective.points.size(), 1u + 2u + 1u + 15u + 1u);
    EXPECT_EQ(objective.points[3][1], objective.points[1][1]);
    EXPECT_EQ(objective.points[18][1], 1.6384L);
    // On the bracket (0, 5e-5, 1.6384) the vertex formula cancels to about 1e-16 of its span.
    EXPECT_NEAR(objective.points[19][1], 0.7L, 1e-15L);
    EXPECT_NEAR(step, 0.7L, 1e-15L);
}

TEST_F(LineSearchTest, TwentyRefitsInTheLoopHandOverToTheGoldenSection) {
    // Successive parabolas creep up on ln 2 from one side, one bracket end fixed.
    Search([](Real t) { return std::exp(t) - 2 * t; }, 0, -1);
    // f0, the probe pair, f_b, 15 doublings and 22 refits; then the golden
    // section starts afresh at 0 with the probe's first step, 5e-5.
    ASSERT_GE(objective.points.size(), 43u);
    EXPECT_EQ(objective.points[41][1], 0.0L);
    EXPECT_EQ(objective.points[42][1], objective.points[1][1]);
    EXPECT_NEAR(step, std::log(2.0L), 1e-3L);
}

TEST_F(LineSearchTest, UnboundedDecreaseEndsInOverflow) {
    EXPECT_THROW(Search([](Real t) { return -t; }, 0, -1), OverflowError);
}

TEST_F(LineSearchTest, LevelFunctionAfterADropEndsInOverflow) {
    EXPECT_THROW(Search([](Real t) { return t > 0 ? 0.0L : 1.0L; }, 0, -1), OverflowError);
}

}  // namespace
}  // namespace quillon
