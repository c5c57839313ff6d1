#include "minimiser/decomposition/null_vector.h"

#include <cmath>
#include <utility>

#include "minimiser/decomposition/largest_magnitude.h"

namespace quillon {

namespace {

// Pivots at or below this fraction of the largest entry count as zero.
constexpr Real kPivotTolerance = 1e-15L;

struct Pivot {
    Real magnitude;
    int row;
    int column;
};

// The largest entry of the trailing block from `pos`; ties keep the diagonal
// entry, then the first in row order.
Pivot FindPivot(const RealMatrix& m, int n, int pos) {
    Pivot best{std::fabs(m[pos][pos]), pos, pos};
    for (int i = pos; i <= n; ++i) {
        for (int j = pos; j <= n; ++j) {
            if (std::fabs(m[i][j]) > best.magnitude) best = {std::fabs(m[i][j]), i, j};
        }
    }
    return best;
}

}  // namespace

void NullVector(const RealMatrix& a, int n, RealVector& v, int& rank) {
    RealMatrix m = a;
    const Real tolerance = kPivotTolerance * LargestMagnitude(a, n);
    int permutation[kMaxVariables + 1];
    for (int j = 1; j <= n; ++j) permutation[j] = j;

    for (int pos = 1;; ++pos) {
        const Pivot pivot = FindPivot(m, n, pos);
        if (pivot.magnitude <= tolerance) {
            rank = pos - 1;
            break;
        }
        if (pos == n) {
            rank = n;
            break;
        }
        if (pivot.column > pos) {
            for (int i = 1; i <= n; ++i) std::swap(m[i][pos], m[i][pivot.column]);
            std::swap(permutation[pos], permutation[pivot.column]);
        }
        // Columns left of pos are never read again, so they stay where they are.
        if (pivot.row > pos) {
            for (int j = pos; j <= n; ++j) std::swap(m[pos][j], m[pivot.row][j]);
        }
        const Real g = 1 / m[pos][pos];
        for (int j = pos + 1; j <= n; ++j) m[pos][j] = m[pos][j] * g;
        for (int i = pos + 1; i <= n; ++i) {
            const Real f = m[i][pos];
            for (int j = pos + 1; j <= n; ++j) m[i][j] = m[i][j] - f * m[pos][j];
        }
    }

    if (rank == n) {
        for (int k = 1; k <= n; ++k) v[k] = 0;
        return;
    }
    // Back substitution on the unit upper triangle, every free variable 1.
    RealVector y;
    for (int k = rank + 1; k <= n; ++k) y[k] = 1;
    for (int k = rank; k >= 1; --k) {
        Real sum = 0;
        for (int j = k + 1; j <= n; ++j) sum += m[k][j] * y[j];
        y[k] = -sum;
    }
    Real squares = 0;
    for (int k = 1; k <= n; ++k) squares += y[k] * y[k];
    const Real inverseLength = 1 / std::sqrt(squares);  // at least 1: y[n] is 1
    for (int k = 1; k <= n; ++k) v[permutation[k]] = y[k] * inverseLength;
}

}  // namespace quillon
