/*
 * Checks the eigenvalue iteration for symmetric tridiagonal matrices, from the closed form for two
 * rows up to the whole solver. QlEigenvalues is tested through its result and ok flag, while
 * QlSolveBlock and Ql3 are driven through a hand-built QlState whose tolerance, step count and ok
 * flag the tests set or read. The state works on the caller's matrix, so eigenvalues are read back
 * from the diagonal of t. The remaining tests pin down rounding, underflow, the negligibility
 * bound and the step limit.
 */
#include "minimiser/decomposition/ql_eigenvalues.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "tests/decomposition/matrix_literals.h"
#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

using test::kEps;
using test::MatrixOf;

// Blocks are solved separately and not merged into one order, so tests of larger matrices compare
// sorted values. The result counts from 0, the matrix from 1.
std::vector<Real> SortedDiagonal(const RealMatrix& t, int n) {
    std::vector<Real> d;
    for (int i = 1; i <= n; ++i) d.push_back(t[i][i]);
    std::sort(d.begin(), d.end());
    return d;
}

struct Eigen2x2Case : test::NamedCase {
    Real a, off, d;
    // Smaller and larger refer to magnitude: for -3 and 1 the smaller is 1.
    Real smaller, larger;  // expected at t[1][1] and t[2][2]
};

class Eigen2x2Table : public testing::TestWithParam<Eigen2x2Case> {};

// Unequal has sum 7 and det 10 − 4 = 6, so disc = √(49 − 24) = 5 and the values are 1 and 6. The
// roots in the table are whole numbers, which allows exact comparison.
TEST_P(Eigen2x2Table, SmallerMagnitudeFirstAndOffDiagonalCleared) {
    const Eigen2x2Case& c = GetParam();
    RealMatrix t = MatrixOf({{c.a, c.off}, {c.off, c.d}});
    Eigen2x2(t, 1, 2);
    EXPECT_EQ(t[1][1], c.smaller);
    EXPECT_EQ(t[2][2], c.larger);
    EXPECT_EQ(t[1][2], 0);
    EXPECT_EQ(t[2][1], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Eigen2x2Table,
    testing::Values(Eigen2x2Case{"Coupled", 2, 1, 2, 1, 3},
                    Eigen2x2Case{"Unequal", 5, 2, 2, 1, 6},
                    Eigen2x2Case{"IndefiniteSwapped", -3, 0, 1, 1, -3},
                    // A tie in magnitude keeps (sum − disc)/2 first.
                    Eigen2x2Case{"OppositeSigns", 0, 1, 0, -1, 1}),
    test::CaseName{});

// Diagonal entries one unit apart in the last place: sum² − 4·det rounds below
// zero, which counts as a zero discriminant instead of a root of a negative.
constexpr Real kNearlyOne = 1 + std::numeric_limits<Real>::epsilon();

// With spacing 2·epsilon above 2, 1 + kNearlyOne rounds to 2, so sum² is 4 while 4·det is 4 +
// 4·epsilon. The off² of 1e-32 is lost in det. A discriminant of zero then gives sum/2 = 1 twice.
TEST(Eigen2x2, RoundedNegativeDiscriminantCountsAsZero) {
    const Real off = 1e-16L;
    const Real sum = 1 + kNearlyOne;
    // Guards the premise: if the arithmetic rounded differently, the test would pass without
    // reaching the case it is for.
    ASSERT_LT(sum * sum - 4 * (1 * kNearlyOne - off * off), 0) << "case no longer rounds below 0";
    RealMatrix t = MatrixOf({{1, off}, {off, kNearlyOne}});
    bool ok = false;
    QlEigenvalues(t, 2, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(t[1][1], 1);
    EXPECT_EQ(t[2][2], 1);
}

// The same rounding, now in the shift taken from the first two rows of a three-row block. As off
// is tiny, the eigenvalues are 1 and those of {{1, 1}, {1, 2}}, which are (3 ± √5)/2.
TEST(Ql3, RoundedNegativeShiftDiscriminantCountsAsZero) {
    const Real off = 1e-16L;  // above the negligible bound 2e-17
    const Real b = -(1 + kNearlyOne);
    ASSERT_LT(b * b - 4 * (1 * kNearlyOne - off * off), 0) << "case no longer rounds below 0";
    RealMatrix t = MatrixOf({{1, off, 0}, {off, kNearlyOne, 1}, {0, 1, 2}});
    bool ok = false;
    QlEigenvalues(t, 3, ok);
    EXPECT_TRUE(ok);
    const std::vector<Real> d = SortedDiagonal(t, 3);
    const Real root5 = std::sqrt(5.0L);
    EXPECT_NEAR(d[0], (3 - root5) / 2, 8 * kEps);
    EXPECT_NEAR(d[1], 1, 8 * kEps);
    EXPECT_NEAR(d[2], (3 + root5) / 2, 16 * kEps);
}

TEST(QlEigenvalues, UnreducedBlockConvergesToKnownEigenvalues) {
    // 2 on the diagonal, −1 beside it: eigenvalues 2 − 2·cos(kπ/6).
    RealMatrix t;
    for (int i = 1; i <= 5; ++i) t[i][i] = 2;
    for (int i = 1; i <= 4; ++i) t[i][i + 1] = t[i + 1][i] = -1;
    // Stale entries outside the band are never read.
    t[1][3] = t[3][1] = t[1][5] = t[2][5] = t[5][2] = t[4][1] = 1e30L;
    // The tolerance is supplied by hand as 1e-17 times 2, the largest entry inside the band.
    QlState state{t, 2 * 1e-17L};
    QlSolveBlock(state, 1, 5);
    EXPECT_TRUE(state.ok);
    EXPECT_GT(state.stepCount, 0);
    const std::vector<Real> d = SortedDiagonal(t, 5);
    const Real root3 = std::sqrt(3.0L);
    const Real expected[] = {2 - root3, 1, 2, 3, 2 + root3};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(d[k], expected[k], 32 * kEps) << "eigenvalue " << k;
    // Convergence means falling below the tolerance; an off-diagonal need not end at exactly 0.
    for (int i = 1; i <= 4; ++i) EXPECT_LT(std::fabs(t[i][i + 1]), state.tolerance);
}

// The zero at (2, 3) separates rows 1..2 from 3..4, and both halves go to the closed form, so no
// step is counted. Each half puts its smaller value first, giving 1, 3, 1, 6 with no overall
// order.
TEST(QlEigenvalues, SplitsIntoTwoByTwoBlocksWithoutQlSteps) {
    RealMatrix t = MatrixOf({{2, 1, 0, 0}, {1, 2, 0, 0}, {0, 0, 5, 2}, {0, 0, 2, 2}});
    QlState state{t, 6 * 1e-17L};
    QlSolveBlock(state, 1, 4);
    EXPECT_EQ(state.stepCount, 0);
    EXPECT_EQ(t[1][1], 1);
    EXPECT_EQ(t[2][2], 3);
    EXPECT_EQ(t[3][3], 1);
    EXPECT_EQ(t[4][4], 6);
}

TEST(QlEigenvalues, NegligibleBottomOffDiagonalSplitsOffLastRow) {
    RealMatrix t = MatrixOf({{2, -1, 0, 0}, {-1, 2, -1, 0}, {0, -1, 2, 0}, {0, 0, 0, 7}});
    bool ok = false;
    QlEigenvalues(t, 4, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(t[4][4], 7);
    const std::vector<Real> d = SortedDiagonal(t, 3);
    const Real root2 = std::sqrt(2.0L);
    EXPECT_NEAR(d[0], 2 - root2, 16 * kEps);
    EXPECT_NEAR(d[1], 2, 16 * kEps);
    EXPECT_NEAR(d[2], 2 + root2, 16 * kEps);
}

// With nothing to reduce, the diagonal keeps its order 3, -1, 2.
TEST(QlEigenvalues, DiagonalMatrixIsUnchanged) {
    const RealMatrix before = MatrixOf({{3, 0, 0}, {0, -1, 0}, {0, 0, 2}});
    RealMatrix t = before;
    bool ok = false;
    QlEigenvalues(t, 3, ok);
    EXPECT_TRUE(ok);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(t[i][j], before[i][j]);
    }
}

// tolQL is 1e-17 × the largest entry (1 here); only an off-diagonal strictly
// below it is negligible and left alone.
struct ToleranceCase : test::NamedCase {
    Real off;
    bool solved;
};

class QlToleranceTable : public testing::TestWithParam<ToleranceCase> {};

TEST_P(QlToleranceTable, OffDiagonalAtToleranceIsNotNegligible) {
    const ToleranceCase& c = GetParam();
    RealMatrix t = MatrixOf({{1, c.off}, {c.off, 1}});
    bool ok = false;
    QlEigenvalues(t, 2, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(t[1][2], c.solved ? 0 : c.off);
}

// The neighbouring representable number below 1e-17 tells a strict comparison from one that
// includes equality.
INSTANTIATE_TEST_SUITE_P(
    Cases, QlToleranceTable,
    testing::Values(ToleranceCase{"EqualToTolerance", 1e-17L, true},
                    ToleranceCase{"JustBelowTolerance", std::nextafter(1e-17L, 0.0L), false}),
    test::CaseName{});

// The largest entry of the zero matrix is 0, and so is its tolerance. Resetting ok to false before
// each call shows that the routine itself sets it.
TEST(QlEigenvalues, ZeroMatrixAndSingleRowAreNoError) {
    RealMatrix zero;
    bool ok = false;
    QlEigenvalues(zero, 3, ok);
    EXPECT_TRUE(ok);
    RealMatrix one = MatrixOf({{-5}});
    ok = false;
    QlEigenvalues(one, 1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(one[1][1], -5);
}

TEST(Ql3, RotationLengthUnderflowingToZeroRaisesDivisionByZero) {
    // Squares of entries this small underflow to 0, so the rotation of the
    // first QL step would divide by a zero length.
    const Real tiny = 1e-2480L;
    // The tolerance is about 1e-2497, so these off-diagonals still count and a QL step is needed;
    // their squares, near 1e-4960, lie below the smallest 80-bit real.
    RealMatrix t = MatrixOf({{tiny, tiny, 0}, {tiny, tiny, tiny}, {0, tiny, tiny}});
    bool ok = false;
    EXPECT_THROW(QlEigenvalues(t, 3, ok), DivisionByZeroError);
}

class Ql3StepLimit : public testing::Test {
protected:
    // Must stay declared before state, which is built from it: members are initialised in
    // declaration order.
    RealMatrix t = MatrixOf({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}});
    QlState state{t, 2 * 1e-17L};
};

// One call of Ql3 counts one step. Entering with one step left must end exactly at the limit
// without a stop.
TEST_F(Ql3StepLimit, LastAllowedStepRuns) {
    state.stepCount = kMaxQlSteps - 1;
    Ql3(state, 1, 3);
    EXPECT_EQ(state.stepCount, kMaxQlSteps);
    EXPECT_TRUE(state.ok);
}

TEST_F(Ql3StepLimit, StepBeyondLimitIsFatal) {
    state.stepCount = kMaxQlSteps;
    testing::internal::CaptureStdout();
    try {
        Ql3(state, 1, 3);
        ADD_FAILURE() << "no fatal stop";
    } catch (const FatalNumericalError& error) {
        EXPECT_STREQ(error.what(), "ql3 is called too many times");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // the minimiser's host shows it
    // The flag is lowered before the throw, so a caller holding the state can still see the
    // failure.
    EXPECT_FALSE(state.ok);
}

}  // namespace
}  // namespace quillon
