/*
 * Checks the thin singular value decomposition of an m×nc matrix, which is built on the eigenpairs
 * of the smaller of Aᵀ·A and A·Aᵀ. Decompose prefills the outputs with a marker and calls the
 * routine, so tests can see both what was written and what was left alone. Properties of the
 * factors are checked for three shapes; other tests cover the link to SymmetricEigen, reduced
 * rank, negligible input and the exceptions.
 */
#include "minimiser/decomposition/svd_decompose.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "minimiser/decomposition/symmetric_eigen.h"
#include "tests/decomposition/matrix_literals.h"
#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

using test::kEps;
using test::MatrixOf;

// Marks entries that the routine must leave alone.
constexpr Real kUntouched = 9;

struct SvdResult {
    RealMatrix u;
    RealVector sigma;
    int rank = -1;
    RealMatrix v;
};

// Prefilling covers the full capacity, not just the m×nc part, and rank starts at the impossible
// -1. Exceptions from SvdDecompose pass straight through to the caller.
SvdResult Decompose(const RealMatrix& a, int m, int nc) {
    SvdResult r;
    for (int i = 1; i <= kMaxVariables; ++i) {
        r.sigma[i] = kUntouched;
        for (int j = 1; j <= kMaxVariables; ++j) r.u[i][j] = r.v[i][j] = kUntouched;
    }
    SvdDecompose(a, m, nc, r.u, r.sigma, r.rank, r.v);
    return r;
}

struct ShapeCase : test::NamedCase {
    int m;
    int nc;
    RealMatrix a;
};

class SvdShapes : public testing::TestWithParam<ShapeCase> {};

// A = U·diag(sigma)·Vᵀ with orthonormal columns and decreasing sigma.
TEST_P(SvdShapes, ReconstructsMatrixFromOrthonormalFactors) {
    const ShapeCase& c = GetParam();
    const SvdResult r = Decompose(c.a, c.m, c.nc);
    const int size = std::min(c.m, c.nc);
    // The matrices in the table have full rank. The loops below read columns 1..size, which hold
    // results only up to the rank, so a lower rank has to end the test here.
    ASSERT_EQ(r.rank, size);
    for (int k = 1; k < size; ++k) EXPECT_GE(r.sigma[k], r.sigma[k + 1]);
    for (int i = 1; i <= c.m; ++i) {
        for (int j = 1; j <= c.nc; ++j) {
            Real sum = 0;
            for (int k = 1; k <= size; ++k) sum += r.u[i][k] * r.sigma[k] * r.v[j][k];
            EXPECT_NEAR(sum, c.a[i][j], 64 * kEps) << i << "," << j;
        }
    }
    for (int k = 1; k <= size; ++k) {
        for (int l = 1; l <= size; ++l) {
            Real uu = 0;
            Real vv = 0;
            for (int i = 1; i <= c.m; ++i) uu += r.u[i][k] * r.u[i][l];
            for (int j = 1; j <= c.nc; ++j) vv += r.v[j][k] * r.v[j][l];
            EXPECT_NEAR(uu, k == l ? 1 : 0, 64 * kEps) << "U columns " << k << "," << l;
            EXPECT_NEAR(vv, k == l ? 1 : 0, 64 * kEps) << "V columns " << k << "," << l;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvdShapes,
    testing::Values(ShapeCase{"Square", 3, 3, MatrixOf({{2, -1, 0.5L}, {1, 3, 1}, {0, 1, 4}})},
                    ShapeCase{"Wide", 2, 3, MatrixOf({{1, 2, 3}, {-1, 0.5L, 2}})},
                    ShapeCase{"Tall", 3, 2, MatrixOf({{1, -1}, {2, 0.5L}, {3, 2}})}),
    test::CaseName{});

// The eigenvectors of the smaller Gram matrix land in U (wide) or V (tall).
TEST(SvdDecompose, SmallerGramMatrixSuppliesTheSingularVectors) {
    const RealMatrix a = MatrixOf({{1, -1}, {2, 0.5L}, {3, 2}});
    // Not const, because SymmetricEigen may deflate its input in place. The entries are exact: 1 +
    // 4 + 9 = 14, -1 + 1 + 6 = 6 and 1 + 0.25 + 4 = 5.25.
    RealMatrix gramOfColumns = MatrixOf({{14, 6}, {6, 5.25L}});  // Aᵀ·A
    const RealMatrix transposed = MatrixOf({{1, 2, 3}, {-1, 0.5L, 2}});

    RealVector values;
    RealMatrix eigenvectors;
    int rank = 0;
    SymmetricEigen(gramOfColumns, 2, 2, rank, values, eigenvectors);
    const SvdResult tall = Decompose(a, 3, 2);
    const SvdResult wide = Decompose(transposed, 2, 3);
    ASSERT_EQ(tall.rank, 2);
    ASSERT_EQ(wide.rank, 2);
    for (int k = 1; k <= 2; ++k) {
        // Exact equality is intended: both shapes lead to the same 2×2 Gram matrix and the same
        // eigenvalue routine, and a singular value is the square root of an eigenvalue.
        EXPECT_EQ(tall.sigma[k], std::sqrt(values[k]));
        for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(tall.v[j][k], eigenvectors[j][k]);
            EXPECT_EQ(wide.u[j][k], eigenvectors[j][k]);
        }
    }
}

// Beyond the rank sigma is set to exactly 0 but the columns of U and V are not written, so a
// caller must stop at rank and not at min(m, nc).
TEST(SvdDecompose, EqualRowsLowerRankAndLeaveLastColumnsAlone) {
    const RealMatrix a = MatrixOf({{1, 2, 0}, {1, 2, 0}, {0, 1, 3}});
    const SvdResult r = Decompose(a, 3, 3);
    ASSERT_EQ(r.rank, 2);
    EXPECT_EQ(r.sigma[3], 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.u[i][3], kUntouched);
        EXPECT_EQ(r.v[i][3], kUntouched);
    }
}

// The bound is absolute and applies to the Gram matrix, so singular values of 1e-8 vanish. Unlike
// in the reduced-rank case, sigma is not written either.
TEST(SvdDecompose, NegligibleMatrixHasRankZeroAndWritesNothing) {
    const RealMatrix a = MatrixOf({{1e-8L, 0}, {0, 1e-8L}, {0, 0}});  // Gram entries 1e-16
    const SvdResult r = Decompose(a, 3, 2);
    EXPECT_EQ(r.rank, 0);
    EXPECT_EQ(r.sigma[1], kUntouched);
    EXPECT_EQ(r.u[1][1], kUntouched);
    EXPECT_EQ(r.v[1][1], kUntouched);
}

// Squaring 1e3000 in the Gram matrix gives 1e6000, beyond the 80-bit range.
TEST(SvdDecompose, OverflowingGramMatrixRaisesOverflow) {
    const RealMatrix a = MatrixOf({{1e3000L, 0}, {0, 1}});
    EXPECT_THROW(Decompose(a, 2, 2), OverflowError);
}

// Comparisons with a NaN are false, so it must surface as an exception and not as some rank.
TEST(SvdDecompose, NotANumberRaisesInvalidOperation) {
    const RealMatrix a = MatrixOf({{std::numeric_limits<Real>::quiet_NaN(), 0}, {0, 1}});
    EXPECT_THROW(Decompose(a, 2, 2), InvalidOperationError);
}

}  // namespace
}  // namespace quillon
