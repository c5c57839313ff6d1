/*
 * Factors the part of a symmetric matrix picked out by a list of indices as L·Lᵀ, after scaling it
 * to unit diagonal, and solves linear systems with the result. Of orders the indices, checks and
 * scales the diagonal, then builds L column by column; it returns nothing if a diagonal entry or
 * pivot fails. solve and inverse reuse that order, the scales and each row's first nonzero
 * position.
 */
#include "analysis/statistics/positive_definite_factor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillon {

namespace {

int NonZeros(const RealMatrix& a, int index, const std::vector<int>& indices) {
    int count = 0;
    for (int other : indices) count += a[index][other] != 0.0L ? 1 : 0;
    return count;
}

// The indices with the sparsest rows first (ties in their given order): an
// arrowhead matrix then factors without fill-in.
std::vector<int> SparsestFirst(const RealMatrix& a, const std::vector<int>& indices) {
    std::vector<std::pair<int, int>> keyed;
    // If index 1 couples to 2 and 3, which do not couple to each other, the counts are 3, 2, 2 and
    // the order becomes 2, 3, 1.
    for (int index : indices) keyed.emplace_back(NonZeros(a, index, indices), index);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<int> ordered;
    for (const auto& k : keyed) ordered.push_back(k.second);
    return ordered;
}

}  // namespace

std::optional<PositiveDefiniteFactor> PositiveDefiniteFactor::Of(const RealMatrix& a,
                                                                  const std::vector<int>& indices) {
    if (indices.size() > static_cast<std::size_t>(kMaxVariables)) throw RangeError();
    PositiveDefiniteFactor f;
    f.indices_ = SparsestFirst(a, indices);
    const int m = f.size();
    for (int p = 0; p < m; ++p) {
        const int index = f.indices_[p];
        const Real diagonal = a[index][index];
        // The negated comparison also turns away NaN, which would pass a plain <= 0 test.
        if (!(diagonal > 0.0L) || !std::isfinite(diagonal)) return std::nullopt;
        f.scale_[p] = 1.0L / std::sqrt(diagonal);
        f.first_[p] = p;
        for (int q = 0; q < p; ++q) {
            if (a[index][f.indices_[q]] != 0.0L) {
                f.first_[p] = q;
                break;
            }
        }
    }
    for (int c = 0; c < m; ++c) {
        const Row& column = f.lower_[c];
        // Starting at r = c sets the pivot column[c] before the rows below divide by it.
        for (int r = c; r < m; ++r) {
            if (f.first_[r] > c) continue;  // a zero of a and of L
            Row& row = f.lower_[r];
            Real sum = a[f.indices_[r]][f.indices_[c]] * f.scale_[r] * f.scale_[c];
            for (int k = std::max(f.first_[r], f.first_[c]); k < c; ++k) sum -= row[k] * column[k];
            if (r == c) {
                // For rows (4, 2) and (2, 1) the scaled off-diagonal is 1, so the second pivot is
                // 1 - 1 = 0 and the matrix is refused.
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
    // Runs backwards so that each y[k] with k > r is already final when it is used in place.
    for (int r = m - 1; r >= 0; --r) {
        Real sum = y[r];
        for (int k = r + 1; k < m; ++k) {
            if (first_[k] <= r) sum -= lower_[k][r] * y[k];
        }
        y[r] = sum / lower_[r][r];
    }
    RealVector result;
    // The second scaling completes D·(L·Lᵀ)⁻¹·D·b, and indices_ undoes the reordering.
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
