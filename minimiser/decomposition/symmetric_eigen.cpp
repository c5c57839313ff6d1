#include "minimiser/decomposition/symmetric_eigen.h"

#include <cmath>
#include <utility>

#include "minimiser/decomposition/halt_with_message.h"
#include "minimiser/decomposition/householder_tridiagonal.h"
#include "minimiser/decomposition/largest_magnitude.h"
#include "minimiser/decomposition/null_vector.h"
#include "minimiser/decomposition/ql_eigenvalues.h"

namespace quillon {

namespace {

// A matrix whose entries are all smaller than this (absolute) has rank 0.
constexpr Real kNegligibleMatrix = 1e-15L;
// Eigenvalues at or below this fraction of the largest entry count as zero.
constexpr Real kRankTolerance = 1e-15L;
// Adjacent eigenvalues closer than this, relative to their magnitudes, coincide.
constexpr Real kCoincidenceTolerance = 1e-14L;

// Selection sort of the diagonal by decreasing magnitude; ties keep their order.
void SortDiagonalByMagnitude(RealMatrix& t, int n) {
    for (int k = 1; k <= n - 1; ++k) {
        int b = k;
        for (int j = k + 1; j <= n; ++j) {
            if (std::fabs(t[j][j]) > std::fabs(t[b][b])) b = j;
        }
        if (b > k) std::swap(t[k][k], t[b][b]);
    }
}

bool AdjacentValuesCoincide(const RealVector& values, int rank) {
    for (int k = 1; k <= rank - 1; ++k) {
        if (std::fabs(values[k] - values[k + 1]) <
            kCoincidenceTolerance * (std::fabs(values[k]) + std::fabs(values[k + 1]))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void SymmetricEigen(RealMatrix& g, int n, int maxVectors, int& rank, RealVector& values,
                    RealMatrix& x) {
    const Real largest = LargestMagnitude(g, n);
    if (largest < kNegligibleMatrix) {
        rank = 0;
        return;
    }
    if (n == 1) {
        rank = 1;
        values[1] = g[1][1];
        x[1][1] = 1.0L;
        return;
    }

    RealMatrix t = g;
    HouseholderTridiagonal(t, n);
    bool ok = false;
    QlEigenvalues(t, n, ok);
    if (!ok) HaltWithMessage("ql failed");
    SortDiagonalByMagnitude(t, n);

    const Real tolerance = kRankTolerance * largest;
    rank = 0;
    for (int k = 1; k <= n; ++k) {
        if (std::fabs(t[k][k]) > tolerance) {
            ++rank;
            values[rank] = t[k][k];
        } else {
            values[k] = 0;
        }
    }
    const bool deflate = AdjacentValuesCoincide(values, rank);
    if (rank > maxVectors) rank = maxVectors;

    for (int k = 1; k <= rank; ++k) {
        RealMatrix shifted = g;
        for (int i = 1; i <= n; ++i) shifted[i][i] = shifted[i][i] - values[k];
        RealVector v;
        int shiftedRank = 0;
        NullVector(shifted, n, v, shiftedRank);
        if (shiftedRank >= n) HaltWithMessage("calculation accuracy error occurred.");
        for (int i = 1; i <= n; ++i) x[i][k] = v[i];
        // Remove the eigenvalue just found, so that the next null space of a
        // repeated eigenvalue leaves out the vectors already found.
        if (deflate) {
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) g[i][j] = g[i][j] - values[k] * x[i][k] * x[j][k];
            }
        }
    }
}

}  // namespace quillon
