#include "model/root_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/action_aborted.h"
#include "model/inverse_normal.h"
#include "model/normal.h"
#include "toolkit/errors.h"
#include "toolkit/show_message.h"

namespace quillon {
namespace {

TEST(InverseNormal, ListedDeviates) {
    struct Case {
        Real rate;
        Real deviate;
        Real tolerance;  // half a unit in the last digit listed
    };
    const Case table[] = {
        {0.1L, -1.2815515655446L, 0.5e-13L},
        {0.9L, 1.2815515655446L, 0.5e-13L},
        {0.001L, -3.0902323061678L, 0.5e-13L},
        {0.2L, -0.841621L, 1e-6L},  // these two listed cut off after six places
        {0.7L, 0.524400L, 1e-6L},
        {1e-9L, -5.997807015L, 0.5e-9L},  // through the bisection fallback
    };
    for (const auto& row : table) {
        EXPECT_NEAR(InverseNormal(row.rate), row.deviate, row.tolerance) << "rate " << row.rate;
    }
}

// From 0 the first step for 0.5 lands on 0 again: the relative test fails
// (0 is not below 0) and only the absolute floor stops the search.
TEST(InverseNormal, HalfIsExactlyZero) {
    EXPECT_EQ(InverseNormal(0.5L), 0.0L);
}

TEST(InverseNormal, RatesWithoutAFiniteDeviateAreRejected) {
    for (Real rate : {0.0L, 1.0L, -0.25L, 1.5L, std::numeric_limits<Real>::quiet_NaN(),
                      std::numeric_limits<Real>::infinity()}) {
        EXPECT_THROW(InverseNormal(rate), DomainError) << "rate " << rate;
    }
}

// Records the calls the root finder makes, to see which stage did the work.
struct CallLog {
    static inline std::vector<Real> cdfArguments;
    static inline int pdfCalls = 0;

    static Real Cdf(Real x) {
        cdfArguments.push_back(x);
        return NormalCdf(x);
    }
    static Real Pdf(Real x) {
        ++pdfCalls;
        return NormalPdf(x);
    }
};

class NewtonInverseSteps : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog::cdfArguments.clear();
        CallLog::pdfCalls = 0;
    }
    Real Solve(Real rate) {
        Real x = 0.0L;
        NewtonInverse(x, CallLog::Cdf, CallLog::Pdf, rate, kInverseNormalEps);
        return x;
    }
};

TEST_F(NewtonInverseSteps, NewtonAloneDownToOneInTenMillion) {
    struct Case {
        Real rate;
        int steps;
    };
    for (const Case& row : {Case{0.5L, 1}, Case{0.1L, 6}, Case{0.001L, 11}, Case{1e-5L, 15},
                            Case{1e-7L, 20}}) {
        SetUp();
        Solve(row.rate);
        EXPECT_EQ(CallLog::pdfCalls, row.steps) << "rate " << row.rate;
        EXPECT_EQ(static_cast<int>(CallLog::cdfArguments.size()), row.steps) << "rate " << row.rate;
    }
}

TEST_F(NewtonInverseSteps, OneInAMilliardIsBracketedOneUnitEachWayAndBisected) {
    const Real x = Solve(1e-9L);
    EXPECT_EQ(CallLog::pdfCalls, 20);
    const auto& args = CallLog::cdfArguments;
    ASSERT_GT(args.size(), 24u);
    const Real lo = args[20];
    const Real hi = args[21];
    EXPECT_EQ(hi - lo, 2.0L);  // x20 - 1 and x20 + 1, each found at the first try
    EXPECT_EQ(args[22], lo);   // the bisection checks the bracket it was given
    EXPECT_EQ(args[23], hi);
    EXPECT_EQ(args[24], (lo + hi) * 0.5L);  // the first halving
    EXPECT_GT(x, lo);
    EXPECT_LT(x, hi);
}

// A target the function never passes sends a bracket end to infinity; the
// search gives up instead of running for ever.
TEST(NewtonInverse, UnreachableTargetsEndWithDomainError) {
    for (Real y : {0.0L, 1.0L, std::numeric_limits<Real>::quiet_NaN()}) {
        Real x = 0.0L;
        EXPECT_THROW(NewtonInverse(x, NormalCdf, NormalPdf, y, kInverseNormalEps), DomainError)
            << "y = " << y;
    }
}

Real Flat(Real) { return 0.0L; }

TEST(NewtonInverse, VanishingDerivativeRaisesTheUnitsFaults) {
    Real x = 0.0L;
    EXPECT_THROW(NewtonInverse(x, NormalCdf, Flat, 0.7L, kInverseNormalEps), DivisionByZeroError);
    x = 0.0L;
    EXPECT_THROW(NewtonInverse(x, NormalCdf, Flat, 0.5L, kInverseNormalEps), InvalidOperationError);
}

Real Upper(Real x) { return 1.0L - NormalCdf(x); }
Real Identity(Real x) { return x; }
Real Square(Real x) { return x * x; }

TEST(BisectRoot, SolvesIncreasingAndDecreasingFunctions) {
    Real x = 0.0L;
    BisectRoot(NormalCdf, 1.0L, 0.1L, -3.0L, 2.0L, kInverseNormalEps, x);
    EXPECT_NEAR(x, -1.2815515655446L, 1e-11L);
    BisectRoot(Upper, -1.0L, 0.1L, -3.0L, 2.0L, kInverseNormalEps, x);
    EXPECT_NEAR(x, 1.2815515655446L, 1e-11L);
}

TEST(BisectRoot, AbsoluteFloorEndsTheSearchForARootAtZero) {
    Real x = 1.0L;
    BisectRoot(Identity, 1.0L, 0.0L, -1.0L, 3.0L, kInverseNormalEps, x);
    EXPECT_LT(std::fabs(x), 1e-14L);
}

// With no tolerance at all the bracket shrinks to two neighbouring reals;
// the search must stop there.
TEST(BisectRoot, ZeroToleranceStopsAtNeighbouringReals) {
    Real x = 0.0L;
    BisectRoot(Square, 1.0L, 2.0L, 1.0L, 2.0L, 0.0L, x);
    EXPECT_NEAR(x, std::sqrt(2.0L), 2 * std::numeric_limits<Real>::epsilon());
}

TEST(BisectRoot, BadBracketIsShownOnceThenAbortsTheAction) {
    std::vector<std::string> shown;
    const MessageHandler previous =
        SetMessageHandler([&shown](const std::string& text) { shown.push_back(text); });
    Real x = 42.0L;
    // Both ends lie above the target.
    EXPECT_THROW(BisectRoot(NormalCdf, 1.0L, 0.1L, 0.0L, 1.0L, kInverseNormalEps, x), ActionAborted);
    SetMessageHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "上限と下限の組み合わせが不適切です。");
    EXPECT_EQ(x, 42.0L);
}

TEST(BisectRoot, EndExactlyAtTheTargetPasses) {
    std::vector<std::string> shown;
    const MessageHandler previous =
        SetMessageHandler([&shown](const std::string& text) { shown.push_back(text); });
    Real x = 0.0L;
    BisectRoot(NormalCdf, 1.0L, 0.5L, 0.0L, 1.0L, kInverseNormalEps, x);
    SetMessageHandler(previous);
    EXPECT_TRUE(shown.empty());
    EXPECT_GE(x, 0.0L);
    EXPECT_LT(x, 1e-11L);
}

}  // namespace
}  // namespace quillon
