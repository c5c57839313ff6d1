/*
 * Factors the part of a symmetric matrix that the given indices pick out, and solves linear
 * systems with it. Of scales that part to a unit diagonal, reorders it and builds a lower triangle
 * L, or returns empty where a pivot is too small. solve and inverse then reuse the stored order,
 * scales and row starts, taking and giving vectors in the caller's own numbering.
 */
#include "analysis/maximum/positive_definite_factor.h"

#include <algorithm>
#include <cmath>

namespace quillon {

std::optional<PositiveDefiniteFactor> PositiveDefiniteFactor::Of(const RealMatrix& a,
                                                                  const std::vector<int>& indices) {
    const int m = static_cast<int>(indices.size());
    if (m > kMaxVariables) throw RangeError();
    // Which entries are nonzero, read once, and how many each row has. The
    // sparsest rows go first (ties in their given order): an arrowhead
    // matrix then factors without fill-in.
    std::array<std::array<bool, kMaxVariables>, kMaxVariables> nonzero{};
    std::array<int, kMaxVariables> count{};
    for (int i = 0; i < m; ++i) {
        for (int j = i + 1; j < m; ++j) {
            nonzero[i][j] = nonzero[j][i] = a[indices[i]][indices[j]] != 0.0L;
            count[i] += nonzero[i][j];
            count[j] += nonzero[i][j];
        }
    }
    // With parameter 0 coupled to 1 and 2, which are not coupled to each other, the counts are 2,
    // 1, 1 and the order becomes 1, 2, 0.
    std::array<int, kMaxVariables> given{};  // factor position -> given position
    for (int p = 0; p < m; ++p) given[p] = p;
    std::stable_sort(given.begin(), given.begin() + m, [&count](int l, int r) { return count[l] < count[r]; });

    PositiveDefiniteFactor f;
    for (int p = 0; p < m; ++p) f.indices_.push_back(indices[given[p]]);
    for (int p = 0; p < m; ++p) {
        const int index = f.indices_[p];
        const Real diagonal = a[index][index];
        // The negated test also rejects NaN, before the square root and division.
        if (!(diagonal > 0.0L) || !std::isfinite(diagonal)) return std::nullopt;
        f.scale_[p] = 1.0L / std::sqrt(diagonal);
        // Row p of L is zero left of first_[p], so later loops start there.
        f.first_[p] = p;
        for (int q = 0; q < p; ++q) {
            if (nonzero[given[p]][given[q]]) {
                f.first_[p] = q;
                break;
            }
        }
    }
    for (int c = 0; c < m; ++c) {
        const Row& column = f.lower_[c];
        for (int r = c; r < m; ++r) {
            if (f.first_[r] > c) continue;  // a zero of a and of L
            Row& row = f.lower_[r];
            Real sum = a[f.indices_[r]][f.indices_[c]] * f.scale_[r] * f.scale_[c];
            for (int k = std::max(f.first_[r], f.first_[c]); k < c; ++k) sum -= row[k] * column[k];
            if (r == c) {
                // Scaling makes this pivot the share of the diagonal left after earlier columns:
                // for diagonal 4, 1 and off-diagonal 1, the second is 1 - 0.5² = 0.75.
                if (!(sum > kSingularPivot)) return std::nullopt;
                row[c] = std::sqrt(sum);
            } else {
                row[c] = sum / column[c];
            }
        }
    }
    return f;
}

RealVector PositiveDefiniteFactor::solve(const RealVector& b) const {
    const int m = size();
    Row y{};  // by position: L·y = D·b, then Lᵀ·y = y
    for (int r = 0; r < m; ++r) {
        Real sum = b[indices_[r]] * scale_[r];
        for (int k = first_[r]; k < r; ++k) sum -= lower_[r][k] * y[k];
        y[r] = sum / lower_[r][r];
    }
    for (int r = m - 1; r >= 0; --r) {
        Real sum = y[r];
        for (int k = r + 1; k < m; ++k) {
            // This walks down a column while first_ describes rows, so each row is tested
            // separately.
            if (first_[k] <= r) sum -= lower_[k][r] * y[k];
        }
        y[r] = sum / lower_[r][r];
    }
    RealVector result;
    // Undoes the scaling and the reordering together.
    for (int r = 0; r < m; ++r) result[indices_[r]] = y[r] * scale_[r];
    return result;
}

RealMatrix PositiveDefiniteFactor::inverse() const {
    RealMatrix result;
    for (int index : indices_) {
        RealVector unit;
        unit[index] = 1.0L;
        const RealVector column = solve(unit);
        for (int other : indices_) result[other][index] = column[other];
    }
    return result;
}

}  // namespace quillon
