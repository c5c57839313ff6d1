/*
 * Checks the rank and the null vector that NullVector finds for an n×n matrix, counted from 1. A
 * singular matrix must give a vector of length 1, and a nonsingular one the zero vector. The table
 * compares components directly, which works because free variables start at 1 and so fix the sign;
 * a further test checks a general matrix by its residual instead.
 */
#include "minimiser/decomposition/null_vector.h"

#include <cmath>
#include <gtest/gtest.h>

#include "tests/decomposition/matrix_literals.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

using test::kEps;
using test::MatrixOf;
using test::VectorOf;

struct NullVectorCase : test::NamedCase {
    int n;
    RealMatrix a;
    int rank;
    RealVector v;
};

// Lengths of the vectors before normalising, such as (-2, 1, 1) with length √6. They are const and
// not constexpr because std::sqrt is not portably a constant expression.
const Real kRoot2 = std::sqrt(2.0L);
const Real kRoot3 = std::sqrt(3.0L);
const Real kRoot6 = std::sqrt(6.0L);

class NullVectorTable : public testing::TestWithParam<NullVectorCase> {};

TEST_P(NullVectorTable, RankAndUnitNullVector) {
    const NullVectorCase& c = GetParam();
    const RealMatrix before = c.a;
    RealVector v;
    // Starts at a value no matrix can have, so a rank that was never written fails the check.
    int rank = -1;
    NullVector(c.a, c.n, v, rank);
    EXPECT_EQ(rank, c.rank);
    for (int k = 1; k <= c.n; ++k) EXPECT_NEAR(v[k], c.v[k], 2 * kEps) << "component " << k;
    // Elimination must not show in the caller's matrix.
    for (int i = 1; i <= c.n; ++i) {
        for (int j = 1; j <= c.n; ++j) EXPECT_EQ(c.a[i][j], before[i][j]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NullVectorTable,
    testing::Values(
        NullVectorCase{"ZeroMatrix", 2, MatrixOf({{0, 0}, {0, 0}}), 0,
                       VectorOf({1 / kRoot2, 1 / kRoot2})},
        NullVectorCase{"ZeroMatrix3", 3, RealMatrix{}, 0,
                       VectorOf({1 / kRoot3, 1 / kRoot3, 1 / kRoot3})},
        NullVectorCase{"Identity", 3, MatrixOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 3,
                       VectorOf({0, 0, 0})},
        NullVectorCase{"DiagMinus3Zero", 2, MatrixOf({{-3, 0}, {0, 0}}), 1, VectorOf({0, 1})},
        // Pivot at (2, 2): a row and a column exchange.
        NullVectorCase{"DiagZero3", 2, MatrixOf({{0, 0}, {0, 3}}), 1, VectorOf({1, 0})},
        NullVectorCase{"AllMinusHalf", 2, MatrixOf({{-0.5L, -0.5L}, {-0.5L, -0.5L}}), 1,
                       VectorOf({-1 / kRoot2, 1 / kRoot2})},
        NullVectorCase{"OneByOneNonzero", 1, MatrixOf({{-4}}), 1, VectorOf({0})},
        NullVectorCase{"OneByOneZero", 1, MatrixOf({{0}}), 0, VectorOf({1})},
        // Rank 1 in 3×3: both free variables are 1 before normalising.
        NullVectorCase{"RankOne3", 3, MatrixOf({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}), 1,
                       VectorOf({-2 / kRoot6, 1 / kRoot6, 1 / kRoot6})},
        // Below the relative tolerance 1e-15 an entry counts as zero.
        NullVectorCase{"TinyEntryBelowTolerance", 2, MatrixOf({{1, 0}, {0, 1e-16L}}), 1,
                       VectorOf({0, 1})},
        NullVectorCase{"TinyEntryAboveTolerance", 2, MatrixOf({{1, 0}, {0, 2e-15L}}), 2,
                       VectorOf({0, 0})}),
    test::CaseName{});

// The null space has one dimension, so unit length and a zero residual determine the vector up to
// its sign. The length check matters: a zero vector would pass the residual check for any matrix.
TEST(NullVector, SolvesGeneralSingularMatrix) {
    // Row 3 = row 1 + row 2; null vector proportional to (1, 1, -1).
    const RealMatrix a = MatrixOf({{2, -1, 1}, {1, 3, 4}, {3, 2, 5}});
    RealVector v;
    int rank = 0;
    NullVector(a, 3, v, rank);
    ASSERT_EQ(rank, 2);
    Real length = 0;
    for (int k = 1; k <= 3; ++k) length += v[k] * v[k];
    EXPECT_NEAR(length, 1.0L, 4 * kEps);
    for (int i = 1; i <= 3; ++i) {
        Real row = 0;
        for (int j = 1; j <= 3; ++j) row += a[i][j] * v[j];
        EXPECT_NEAR(row, 0.0L, 32 * kEps) << "row " << i;
    }
}

}  // namespace
}  // namespace quillon
