/*
 * Checks the in-place reduction of a symmetric matrix to tridiagonal form on the leading n×n
 * block, with indices from 1. A table holds inputs that must come back bit for bit, and separate
 * tests cover sign changes and overflow. The dense case is judged twice: against an independent
 * Lanczos run on the same matrix, then by handing the reduced matrix to QlEigenvalues and
 * comparing the result with the known spectrum.
 */
#include "minimiser/decomposition/householder_tridiagonal.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "minimiser/decomposition/ql_eigenvalues.h"
#include "tests/decomposition/known_spectrum.h"
#include "tests/decomposition/matrix_literals.h"
#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

using test::kEps;
using test::MatrixOf;

void ExpectSameBlock(const RealMatrix& actual, const RealMatrix& expected, int n) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) EXPECT_EQ(actual[i][j], expected[i][j]) << i << "," << j;
    }
}

struct UnchangedCase : test::NamedCase {
    int n;
    RealMatrix t;
};

class HouseholderUnchanged : public testing::TestWithParam<UnchangedCase> {};

// TwoByTwo keeps its off-diagonal +2, where a reflection would have flipped the sign: with two
// rows nothing lies outside the band. In NegligibleRowSkipped the row norm is about 1.4e-18,
// against a bound of 2·1e-17·3 = 6e-17.
TEST_P(HouseholderUnchanged, ReturnsMatrixUntouched) {
    const UnchangedCase& c = GetParam();
    RealMatrix t = c.t;
    HouseholderTridiagonal(t, c.n);
    ExpectSameBlock(t, c.t, c.n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HouseholderUnchanged,
    testing::Values(
        UnchangedCase{"OneByOne", 1, MatrixOf({{3}})},
        UnchangedCase{"TwoByTwo", 2, MatrixOf({{1, 2}, {2, -4}})},
        UnchangedCase{"Zero", 3, RealMatrix{}},
        UnchangedCase{"Diagonal", 4, MatrixOf({{1, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 4}})},
        // Row 1 right of the diagonal is below (N − 1)·1e-17·max in norm: skipped,
        // its small entries stay as stale values.
        UnchangedCase{"NegligibleRowSkipped", 3,
                      MatrixOf({{1, 1e-18L, 1e-18L}, {1e-18L, 2, 1}, {1e-18L, 1, 3}})}),
    test::CaseName{});

// The reflection on coordinates 2..3 takes (2, 0) to (-2, 0), which here amounts to negating
// coordinate 2. Both off-diagonals involve that coordinate and change sign, while the diagonal
// stays.
TEST(HouseholderTridiagonal, AlreadyTridiagonalFlipsOffDiagonalSigns) {
    RealMatrix t = MatrixOf({{1, 2, 0}, {2, 3, 4}, {0, 4, 5}});
    HouseholderTridiagonal(t, 3);
    ExpectSameBlock(t, MatrixOf({{1, -2, 0}, {-2, 3, -4}, {0, -4, 5}}), 3);
}

constexpr int kN = test::kKnownSpectrumSize;
using test::kKnownEigenvalues;
using test::KnownSpectrumMatrix;

// Lanczos from e1 with full reorthogonalisation: the tridiagonal Qᵀ·A·Q with
// Q·e1 = e1, which the reflections (acting on coordinates 2..N) also produce,
// up to the signs of the off-diagonals.
void Lanczos(const RealMatrix& a, int n, std::vector<Real>& alpha, std::vector<Real>& beta) {
    std::vector<std::vector<Real>> q(1, std::vector<Real>(n, 0));
    q[0][0] = 1;
    for (int k = 0; k < n; ++k) {
        std::vector<Real> w(n, 0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) w[i] += a[i + 1][j + 1] * q[k][j];
        }
        Real ak = 0;
        for (int i = 0; i < n; ++i) ak += q[k][i] * w[i];
        alpha.push_back(ak);
        // The last vector has no successor: after the projections w would hold only rounding
        // noise, and dividing by its norm would be meaningless. This gives n alphas but n − 1
        // betas.
        if (k == n - 1) break;
        for (const auto& qj : q) {
            Real dot = 0;
            for (int i = 0; i < n; ++i) dot += qj[i] * w[i];
            for (int i = 0; i < n; ++i) w[i] -= dot * qj[i];
        }
        Real norm = 0;
        for (Real x : w) norm += x * x;
        norm = std::sqrt(norm);
        beta.push_back(norm);
        // The norm is not zero for the matrix used here, because its eigenvalues are distinct and
        // e1 has a part along each eigenvector.
        for (Real& x : w) x /= norm;
        q.push_back(w);
    }
}

TEST(HouseholderTridiagonal, GivesSymmetricTridiagonalSimilarMatrix) {
    const RealMatrix a = KnownSpectrumMatrix();
    RealMatrix t = a;
    HouseholderTridiagonal(t, kN);

    std::vector<Real> alpha, beta;
    Lanczos(a, kN, alpha, beta);
    for (int i = 1; i <= kN; ++i) EXPECT_NEAR(t[i][i], alpha[i - 1], 256 * kEps) << "diagonal " << i;
    for (int i = 1; i < kN; ++i) {
        EXPECT_EQ(t[i][i + 1], t[i + 1][i]);
        EXPECT_NEAR(std::fabs(t[i][i + 1]), beta[i - 1], 256 * kEps) << "off-diagonal " << i;
    }

    bool ok = false;
    QlEigenvalues(t, kN, ok);
    ASSERT_TRUE(ok);
    std::vector<Real> found, expected(kKnownEigenvalues, kKnownEigenvalues + kN);
    for (int i = 1; i <= kN; ++i) found.push_back(t[i][i]);
    // Sorting both lists makes the check independent of where QL leaves each eigenvalue: -1, 0.5,
    // 2.5, 4, 7.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    for (int k = 0; k < kN; ++k) EXPECT_NEAR(found[k], expected[k], 64 * kEps) << "eigenvalue " << k;
}

// The entries are finite, but their squares, near 1e4940, exceed the largest 80-bit real of about
// 1.19e4932.
TEST(HouseholderTridiagonal, OverflowingRowNormRaisesOverflow) {
    RealMatrix t = MatrixOf({{1, 1e2470L, 1e2470L}, {1e2470L, 1, 0}, {1e2470L, 0, 1}});
    EXPECT_THROW(HouseholderTridiagonal(t, 3), OverflowError);
}

}  // namespace
}  // namespace quillon
