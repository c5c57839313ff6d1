/*
 * Checks how a set of search directions is rebuilt from its rows and one curvature per row. Update
 * fills the state and runs the routine, which overwrites the directions in place and reports n and
 * the rank to the host; the tests then compare the rows or that line. Host lines accumulate over
 * several updates in one test, while rows and curvatures are written anew each time.
 */
#include "minimiser/principal_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/minimiser/recording_host.h"

namespace quillon {
namespace {

using testing::RecordingHost;

constexpr Real kTol = 1e-8L;
constexpr Real kEps = 1e-16L;
constexpr Real kClose = 1e-15L;

Real Unused(const RealVector&, int) { return 0; }

class PrincipalAxesTest : public ::testing::Test {
protected:
    // Sets up `rows` as the directions and `curvatures` for them, then updates.
    void Update(const std::vector<std::vector<Real>>& rows, const std::vector<Real>& curvatures) {
        state.N = static_cast<int>(rows.size());
        // The arguments are 0-based and the state is 1-based. Entries beyond N are not touched
        // here, so a test can plant a value there first.
        for (int k = 1; k <= state.N; ++k) {
            state.Curvature[k] = curvatures[k - 1];
            for (int j = 1; j <= state.N; ++j) state.Directions[k][j] = rows[k - 1][j - 1];
        }
        UpdatePrincipalAxes(state);
    }
    void ExpectRows(const std::vector<std::vector<Real>>& rows) {
        for (int k = 1; k <= state.N; ++k) {
            for (int j = 1; j <= state.N; ++j) {
                EXPECT_NEAR(state.Directions[k][j], rows[k - 1][j - 1], kClose) << "row " << k << ", column " << j;
            }
        }
    }
    // Compares exactly, without a tolerance: after a reset the rows must hold plain ones and
    // zeros.
    void ExpectIdentity() {
        for (int k = 1; k <= state.N; ++k) {
            for (int j = 1; j <= state.N; ++j) EXPECT_EQ(state.Directions[k][j], k == j ? 1.0L : 0.0L);
        }
    }

    RealVector x;
    RecordingHost host;
    // x and host must be declared above this member, because members are initialised in order of
    // declaration and the state is built from both.
    NoDiffState state{Unused, 1, x, kTol, kEps, host};
};

TEST_F(PrincipalAxesTest, EqualCurvaturesRotateTwoAxes) {
    state.Directions[1][3] = 7;  // beyond N: left alone
    // With equal curvatures no axis is preferred and any rotated pair would serve; the expected
    // rows pin the pair the routine yields, signs included.
    Update({{1, 0}, {0, 1}}, {4, 4});
    const Real r = 1 / std::sqrt(2.0L);
    ExpectRows({{r, r}, {-r, r}});
    EXPECT_EQ(state.Directions[1][3], 7.0L);
    EXPECT_EQ(host.lines, std::vector<std::string>{"n = 2    rnk = 2"});
}

TEST_F(PrincipalAxesTest, EqualCurvaturesRotateThreeAxes) {
    Update({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.5L, 0.5L, 0.5L});
    const Real r3 = 1 / std::sqrt(3.0L);
    const Real r6 = 1 / std::sqrt(6.0L);
    const Real r2 = 1 / std::sqrt(2.0L);
    ExpectRows({{r3, r3, r3}, {-2 * r6, r6, r6}, {0, -r2, r2}});
    EXPECT_EQ(host.lines, std::vector<std::string>{"n = 3    rnk = 3"});
}

TEST_F(PrincipalAxesTest, FlattestAxisComesFirst) {
    // Curvature 1 along (0.6, 0.8), 100 along (-0.8, 0.6).
    Update({{0.6L, 0.8L}, {-0.8L, 0.6L}}, {1, 100});
    // An axis and its negative span the same line, so the row is turned to a positive first
    // component before it is compared.
    const Real sign = state.Directions[1][1] > 0 ? 1 : -1;
    EXPECT_NEAR(sign * state.Directions[1][1], 0.6L, kClose);
    EXPECT_NEAR(sign * state.Directions[1][2], 0.8L, kClose);
}

TEST_F(PrincipalAxesTest, CurvatureAtTolCountsAsFlat) {
    // At tol the scale is 1000 (weight 1e6), below the 1e7 of curvature 1e-7;
    // just above tol it is 1/sqrt(tol) (weight 1e8), above it.
    Update({{1, 0}, {0, 1}}, {kTol, 1e-7L});
    // The larger weight comes first: 1e7 beats 1e6, so row 1 is the second axis. In the next
    // update 1e8 beats 1e7 and the order flips.
    EXPECT_NEAR(std::fabs(state.Directions[1][2]), 1.0L, kClose);
    Update({{1, 0}, {0, 1}}, {kTol * (1 + 1e-15L), 1e-7L});
    EXPECT_NEAR(std::fabs(state.Directions[1][1]), 1.0L, kClose);
}

TEST_F(PrincipalAxesTest, ParallelDirectionsResetToTheAxes) {
    // The second row is twice the first, so both span one line: the rank is 1, below n = 2.
    Update({{0.6L, 0.8L}, {1.2L, 1.6L}}, {1, 1});
    ExpectIdentity();
    EXPECT_EQ(host.lines, std::vector<std::string>{"n = 2    rnk = 1"});
}

TEST_F(PrincipalAxesTest, HugeCurvaturesGiveRankZeroAndTheAxes) {
    // The scale 1/sqrt(1e16) shrinks both rows to length 1e-8, weight 1e-16, which no longer
    // counts towards the rank.
    Update({{0.6L, 0.8L}, {-0.8L, 0.6L}}, {1e16L, 1e16L});
    ExpectIdentity();
    EXPECT_EQ(host.lines, std::vector<std::string>{"n = 2    rnk = 0"});
}

TEST_F(PrincipalAxesTest, OneDirectionAlwaysBecomesPlusOne) {
    for (Real curvature : {2.0L, 1e16L, -1.0L}) {
        Update({{-3}}, {curvature});
        EXPECT_EQ(state.Directions[1][1], 1.0L) << "curvature " << curvature;
    }
}

}  // namespace
}  // namespace quillon
