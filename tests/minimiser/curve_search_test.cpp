#include "minimiser/curve_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/minimiser/traced_objective.h"

namespace quillon {
namespace {

using testing::TracedObjective;

constexpr Real kTol = 1e-8L;
constexpr Real kEps = 1e-16L;

RealVector Point(Real a, Real b) {
    RealVector p;
    p[1] = a;
    p[2] = b;
    return p;
}

IterateHistory History(RealVector h1, RealVector h2, RealVector h3) { return {h1, h2, h3}; }

TEST(HistoryDistinct, EveryPairMustBeMoreThanTolApart) {
    struct Case {
        IterateHistory history;
        bool distinct;
        const char* what;
    };
    const Case cases[] = {
        {History(Point(0, 0), Point(1, 0), Point(1, 1)), true, "well apart"},
        {History(Point(0, 0), Point(1, 0), Point(0.5L * kTol, kTol)), false, "slot 3 back at slot 1"},
        {History(Point(0, 0), Point(0, 0.5L * kTol), Point(1, 1)), false, "slots 1 and 2 together"},
        {History(Point(0, 0), Point(kTol, 0), Point(2 * kTol, 0)), false, "exactly tol apart"},
        {History(Point(0, 0), Point(2 * kTol, 0), Point(4 * kTol, 0)), true, "twice tol apart"},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryDistinct(c.history, 2, kTol), c.distinct) << c.what;
}

// Curve searches in two variables from slot 3 of the history.
class CurveSearchTest : public ::testing::Test {
protected:
    void Search(std::function<Real(const RealVector&)> f, const IterateHistory& history) {
        objective.f = std::move(f);
        ObjectiveGate gate(ObjectiveFn::bind(objective), 2);
        x = history[2];
        CurveSearch(gate, history, kTol, kEps, x);
    }

    TracedObjective objective;
    RealVector x;
};

// Three points on the first axis, one apart: the curve is that axis, by length.
const IterateHistory kLine = History(Point(0, 0), Point(1, 0), Point(2, 0));

TEST_F(CurveSearchTest, OnAStraightLineItIsALineSearchBeyondTheLastPoint) {
    Search([](const RealVector& p) { return (p[1] - 5) * (p[1] - 5) + p[2] * p[2] + 1; }, kLine);
    EXPECT_NEAR(x[1], 5.0L, 1e-15L);
    EXPECT_EQ(x[2], 0.0L);
    // The first probe pair lies half the last distance away, forwards then backwards.
    EXPECT_EQ(objective.points.at(1)[1], 2.5L);
    EXPECT_EQ(objective.points.at(2)[1], 1.5L);
}

TEST_F(CurveSearchTest, DecreaseOnBothSidesGoesBackwards) {
    // A double well around slot 3, its minima at 2 - 1/sqrt 2 and 2 + 1/sqrt 2.
    Search([](const RealVector& p) { return std::pow(p[1] - 2, 4) - (p[1] - 2) * (p[1] - 2); }, kLine);
    EXPECT_LT(x[1], 2.0L);
    EXPECT_NEAR(x[1], 2 - 1 / std::sqrt(2.0L), 0.25L);
}

TEST_F(CurveSearchTest, NoDecreaseLeavesTheLastPoint) {
    Search([](const RealVector& p) { return (p[1] - 2) * (p[1] - 2); }, kLine);
    EXPECT_EQ(x[1], 2.0L);
    EXPECT_EQ(x[2], 0.0L);
}

TEST_F(CurveSearchTest, ObjectiveQuadraticAlongTheCurveIsSolvedByTheFirstRefit) {
    // Through (-1, 1), (0, 0), (1, 1) the curve is (e/sqrt 2, e^2/2); along it
    // (x1 - 3)^2 + x2 is e^2 - 3·sqrt(2)·e + 9, lowest at e = 1.5·sqrt 2,
    // the point (1.5, 2.25).
    const IterateHistory parabola = History(Point(-1, 1), Point(0, 0), Point(1, 1));
    Search([](const RealVector& p) { return (p[1] - 3) * (p[1] - 3) + p[2]; }, parabola);
    EXPECT_NEAR(x[1], 1.5L, 1e-15L);
    EXPECT_NEAR(x[2], 2.25L, 1e-15L);
}

}  // namespace
}  // namespace quillon
