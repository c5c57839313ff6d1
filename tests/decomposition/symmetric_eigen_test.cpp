/*
 * Checks eigenvalues, rank and unit eigenvectors of a symmetric matrix, with values ordered by
 * decreasing magnitude and vectors stored as columns. The table compares exact vectors and uses a
 * marker to show which outputs stay unwritten. Other tests verify a dense matrix by its residuals,
 * show when the input is changed by deflation, and force the fatal stop. Callers rely on two rules
 * seen here: only columns up to rank hold vectors, and the input survives when the eigenvalues are
 * well apart.
 */
#include "minimiser/decomposition/symmetric_eigen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "tests/decomposition/known_spectrum.h"
#include "tests/decomposition/matrix_literals.h"
#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

using test::kEps;
using test::MatrixOf;
using test::VectorOf;

// Marks entries that the routine must leave alone.
constexpr Real kUntouched = 9;

const Real kRoot2 = std::sqrt(2.0L);
const Real kRoot3 = std::sqrt(3.0L);
const Real kRoot6 = std::sqrt(6.0L);

struct EigenCase : test::NamedCase {
    int n;
    // Upper limit on the vectors wanted; it can lower the reported rank but does not shorten the
    // list of values.
    int maxVectors;
    RealMatrix g;
    int rank;
    RealVector values;              // compared over 1..n
    // The list counts from 0 and the components inside each vector from 1, so component i of
    // column k is columns[k - 1][i].
    std::vector<RealVector> columns;  // expected columns 1..rank of X
};

// c times the n×n identity, so the single eigenvalue c occurs n times.
RealMatrix Scaled(Real c, int n) {
    RealMatrix m;
    for (int i = 1; i <= n; ++i) m[i][i] = c;
    return m;
}

// Fills the whole capacity, so entries beyond n carry the marker too.
RealVector Filled(Real value) {
    RealVector v;
    for (int i = 1; i <= kMaxVariables; ++i) v[i] = value;
    return v;
}

class SymmetricEigenTable : public testing::TestWithParam<EigenCase> {};

TEST_P(SymmetricEigenTable, ValuesRankAndVectors) {
    const EigenCase& c = GetParam();
    RealMatrix g = c.g;
    RealVector values = Filled(kUntouched);
    RealMatrix x;
    for (int i = 1; i <= c.n; ++i) x[i] = Filled(kUntouched);
    int rank = -1;
    SymmetricEigen(g, c.n, c.maxVectors, rank, values, x);

    ASSERT_EQ(rank, c.rank);
    for (int k = 1; k <= c.n; ++k) {
        // The tolerance is relative to the expected value, so an expected 0, as in RankDeficient,
        // must be met exactly.
        EXPECT_NEAR(values[k], c.values[k], 4 * kEps * std::fabs(c.values[k])) << "value " << k;
    }
    for (int k = 1; k <= c.n; ++k) {
        for (int i = 1; i <= c.n; ++i) {
            // Columns past the rank must still hold the marker, which catches a stray write as
            // well as a wrong vector.
            const Real expected = k <= rank ? c.columns[k - 1][i] : kUntouched;
            EXPECT_NEAR(x[i][k], expected, 4 * kEps) << "column " << k << " component " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SymmetricEigenTable,
    testing::Values(
        // The zero test is absolute: nothing is written below 1e-15.
        EigenCase{"BelowAbsoluteBound", 2, 2, Scaled(1e-16L, 2), 0, Filled(kUntouched), {}},
        EigenCase{"AtAbsoluteBound", 2, 2, Scaled(1e-15L, 2), 2, VectorOf({1e-15L, 1e-15L}),
                  {VectorOf({1 / kRoot2, 1 / kRoot2}), VectorOf({-1 / kRoot2, 1 / kRoot2})}},
        EigenCase{"Diagonal", 2, 2, MatrixOf({{1, 0}, {0, 4}}), 2, VectorOf({4, 1}),
                  {VectorOf({0, 1}), VectorOf({1, 0})}},
        EigenCase{"IndefiniteByMagnitude", 2, 2, MatrixOf({{1, 0}, {0, -3}}), 2, VectorOf({-3, 1}),
                  {VectorOf({0, 1}), VectorOf({1, 0})}},
        // Equal eigenvalues: the deflation makes the vectors orthogonal.
        EigenCase{"MultipleOfIdentity2", 2, 2, Scaled(2.5L, 2), 2, VectorOf({2.5L, 2.5L}),
                  {VectorOf({1 / kRoot2, 1 / kRoot2}), VectorOf({-1 / kRoot2, 1 / kRoot2})}},
        EigenCase{"MultipleOfIdentity3", 3, 3, Scaled(0.7L, 3), 3, VectorOf({0.7L, 0.7L, 0.7L}),
                  {VectorOf({1 / kRoot3, 1 / kRoot3, 1 / kRoot3}),
                   VectorOf({-2 / kRoot6, 1 / kRoot6, 1 / kRoot6}),
                   VectorOf({0, -1 / kRoot2, 1 / kRoot2})}},
        EigenCase{"OneByOneNegative", 1, 1, MatrixOf({{-0.25L}}), 1, VectorOf({-0.25L}),
                  {VectorOf({1})}},
        // Fewer vectors wanted: the rank drops, the third value is kept.
        EigenCase{"MaxVectorsLowersRank", 3, 2, MatrixOf({{1, 0, 0}, {0, 3, 0}, {0, 0, 2}}), 2,
                  VectorOf({3, 2, 1}), {VectorOf({0, 1, 0}), VectorOf({0, 0, 1})}},
        EigenCase{"RankDeficient", 2, 2, MatrixOf({{1, 1}, {1, 1}}), 1, VectorOf({2, 0}),
                  {VectorOf({1 / kRoot2, 1 / kRoot2})}}),
    test::CaseName{});

// The five eigenvalues are distinct, so no deflation is needed and g must come back bit for bit.
// The order goes by magnitude, which puts -1 before 0.5.
TEST(SymmetricEigen, DenseMatrixGivesOrderedEigenpairsAndLeavesInputAlone) {
    constexpr int n = test::kKnownSpectrumSize;
    const RealMatrix original = test::KnownSpectrumMatrix();
    RealMatrix g = original;
    RealVector values;
    RealMatrix x;
    int rank = 0;
    SymmetricEigen(g, n, n, rank, values, x);
    ASSERT_EQ(rank, n);
    const Real expected[] = {7, 4, 2.5L, -1, 0.5L};
    for (int k = 1; k <= n; ++k) {
        EXPECT_NEAR(values[k], expected[k - 1], 64 * kEps) << "value " << k;
        Real length = 0;
        for (int i = 1; i <= n; ++i) {
            length += x[i][k] * x[i][k];
            Real row = 0;
            for (int j = 1; j <= n; ++j) row += original[i][j] * x[j][k];
            // Testing A·x = value·x leaves the sign of each vector open, and the length check
            // below rules out the zero vector.
            EXPECT_NEAR(row, values[k] * x[i][k], 256 * kEps) << "residual " << i << " of " << k;
        }
        EXPECT_NEAR(length, 1, 8 * kEps);
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) EXPECT_EQ(g[i][j], original[i][j]);
    }
}

TEST(SymmetricEigen, CoincidingValuesDeflateInputInPlace) {
    RealMatrix g = Scaled(2, 3);
    RealVector values;
    RealMatrix x;
    int rank = 0;
    SymmetricEigen(g, 3, 3, rank, values, x);
    ASSERT_EQ(rank, 3);
    // Every eigenvalue has been removed from g.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(g[i][j], 0, 8 * kEps);
    }
}

TEST(SymmetricEigen, NoNullVectorIsFatal) {
    // Not symmetric: its eigenvalues are complex, the closed form yields 1
    // twice, and G − I is nonsingular.
    RealMatrix g = MatrixOf({{1, 1}, {-1, 1}});
    RealVector values;
    RealMatrix x;
    int rank = 0;
    testing::internal::CaptureStdout();
    EXPECT_THROW(
        {
            try {
                SymmetricEigen(g, 2, 2, rank, values, x);
            } catch (const FatalNumericalError& error) {
                EXPECT_STREQ(error.what(), "calculation accuracy error occurred.");
                // Passed on so that EXPECT_THROW, which checks only the type, still sees the
                // exception after its text has been compared.
                throw;
            }
        },
        FatalNumericalError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // the minimiser's host shows it
}

}  // namespace
}  // namespace quillon
