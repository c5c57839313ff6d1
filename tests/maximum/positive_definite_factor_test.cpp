/*
 * Checks the factor of a symmetric positive definite matrix by what it yields: a solved system
 * with a known answer, inverses multiplied back to the identity, and a refusal, as an empty
 * optional, for matrices that do not qualify. Of takes the matrix and a list of 1-based indices,
 * and solve and inverse then work from the factor it returns.
 */
#include "analysis/maximum/positive_definite_factor.h"

#include <cfloat>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// A = [[4, 2, 0.4], [2, 5, 1], [0.4, 1, 3]], symmetric and diagonally
// dominant, hence positive definite.
RealMatrix Sample() {
    const Real a[3][3] = {{4, 2, 0.4L}, {2, 5, 1}, {0.4L, 1, 3}};
    RealMatrix m;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) m[r][c] = a[r - 1][c - 1];
    return m;
}

// With an 80-bit long double this is about 7e-18, tight enough that a result rounded to double on
// the way would normally fail.
constexpr Real kTolerance = 64 * LDBL_EPSILON;

TEST(PositiveDefiniteFactor, SolvesAKnownSystem) {
    // A·(1, -2, 3) = (4 - 4 + 1.2, 2 - 10 + 3, 0.4 - 2 + 9), by hand.
    RealVector b;
    b[1] = 1.2L;
    b[2] = -5;
    b[3] = 7.4L;
    const auto factor = PositiveDefiniteFactor::Of(Sample(), {1, 2, 3});
    ASSERT_TRUE(factor.has_value());
    const RealVector x = factor->solve(b);
    EXPECT_NEAR(x[1], 1, kTolerance);
    EXPECT_NEAR(x[2], -2, kTolerance);
    EXPECT_NEAR(x[3], 3, kTolerance);
}

TEST(PositiveDefiniteFactor, InverseTimesMatrixIsTheIdentity) {
    const RealMatrix a = Sample();
    const RealMatrix inverse = PositiveDefiniteFactor::Of(a, {1, 2, 3})->inverse();
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            Real sum = 0;
            for (int k = 1; k <= 3; ++k) sum += inverse[r][k] * a[k][c];
            EXPECT_NEAR(sum, r == c ? 1 : 0, kTolerance) << r << "," << c;
        }
    }
}

// Matrices with zeros the factor keeps and skips: an arrowhead (a yes/no
// table's Hessian, criteria coupled only through the first two), its
// mirror with the dense rows last, and a tridiagonal band; each diagonally
// dominant, so positive definite.
TEST(PositiveDefiniteFactor, SparseMatricesInvertExactly) {
    constexpr int kSize = 9;
    const auto arrowhead = [](int r, int c) { return r <= 2 || c <= 2; };
    const auto mirrored = [](int r, int c) { return r >= kSize - 1 || c >= kSize - 1; };
    const auto band = [](int r, int c) { return r - c <= 1 && c - r <= 1; };
    const std::function<bool(int, int)> patterns[] = {arrowhead, mirrored, band};
    for (const auto& coupled : patterns) {
        RealMatrix a;
        for (int r = 1; r <= kSize; ++r) {
            for (int c = 1; c <= kSize; ++c) {
                // The diagonal runs from 19 to 27, while at most eight other entries of a row,
                // none above 1/3, add up to less than 3, which gives the dominance. Uncoupled
                // entries are not written, so the pattern relies on a new RealMatrix holding
                // zeros.
                if (r == c) a[r][c] = 2.0L * kSize + r;
                else if (coupled(r, c)) a[r][c] = 1.0L / (r + c);
            }
        }
        std::vector<int> indices;
        for (int j = 1; j <= kSize; ++j) indices.push_back(j);
        const auto factor = PositiveDefiniteFactor::Of(a, indices);
        ASSERT_TRUE(factor.has_value());
        const RealMatrix inverse = factor->inverse();
        for (int r = 1; r <= kSize; ++r) {
            for (int c = 1; c <= kSize; ++c) {
                Real sum = 0;
                for (int k = 1; k <= kSize; ++k) sum += inverse[r][k] * a[k][c];
                EXPECT_NEAR(sum, r == c ? 1 : 0, kTolerance) << r << "," << c;
            }
        }
    }
}

TEST(PositiveDefiniteFactor, WorksOnTheChosenIndicesOnly) {
    // Without index 2 the matrix is [[4, 0.4], [0.4, 3]], whose inverse is
    // [[3, -0.4], [-0.4, 4]] / 11.84.
    const RealMatrix inverse = PositiveDefiniteFactor::Of(Sample(), {1, 3})->inverse();
    // Results keep the numbering of the full matrix, so the second chosen index lands in row 3,
    // not row 2. The divisor is the determinant, 4·3 - 0.4² = 11.84.
    EXPECT_NEAR(inverse[1][1], 3 / 11.84L, kTolerance);
    EXPECT_NEAR(inverse[1][3], -0.4L / 11.84L, kTolerance);
    EXPECT_NEAR(inverse[3][3], 4 / 11.84L, kTolerance);
    // Rows and columns that were not chosen must be exactly 0, hence no tolerance.
    EXPECT_EQ(inverse[2][2], 0);
    EXPECT_EQ(inverse[1][2], 0);
}

TEST(PositiveDefiniteFactor, RefusesMatricesThatAreNotPositiveDefinite) {
    struct Case {
        const char* name;
        Real a11, a12, a22;
    };
    // The determinants of the first two are -3 and 0. The third has about 2e-14, positive and far
    // above long double rounding, so refusing it takes a threshold on what elimination leaves of
    // the diagonal, not just a test of its sign.
    const Case cases[] = {
        {"indefinite", 1, 2, 1},
        {"singular", 1, 1, 1},
        {"singular to rounding", 1, 1 - 1e-14L, 1},
        {"negative diagonal", -1, 0, 1},
        {"zero diagonal", 0, 0, 1},
    };
    for (const Case& c : cases) {
        RealMatrix m;
        m[1][1] = c.a11;
        m[1][2] = m[2][1] = c.a12;
        m[2][2] = c.a22;
        EXPECT_FALSE(PositiveDefiniteFactor::Of(m, {1, 2}).has_value()) << c.name;
    }
}

TEST(PositiveDefiniteFactor, ScalingDoesNotDecide) {
    // Strongly correlated but well determined, in very different units:
    // [[1e-8, 0.9e-2], [0.9e-2, 1e4]] is diag(1e-4, 1e2)·[[1, 0.9], [0.9, 1]]·diag(1e-4, 1e2).
    RealMatrix m;
    m[1][1] = 1e-8L;
    m[1][2] = m[2][1] = 0.9e-2L;
    m[2][2] = 1e4L;
    // Eliminating the first variable leaves 1e4 - (0.9e-2)²/1e-8 = 1900, a share of 0.19 of its
    // own diagonal entry. Acceptance has to rest on such a share, because the entry 1e-8 looks
    // negligible beside 1e4 merely through its units.
    EXPECT_TRUE(PositiveDefiniteFactor::Of(m, {1, 2}).has_value());
}

}  // namespace
}  // namespace quillon
