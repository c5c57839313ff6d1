#include "analysis/statistics/positive_definite_factor.h"

#include <cmath>

namespace quillon {

std::optional<PositiveDefiniteFactor> PositiveDefiniteFactor::Of(const RealMatrix& a,
                                                                  const std::vector<int>& indices) {
    PositiveDefiniteFactor f;
    f.indices_ = indices;
    const int m = f.size();
    for (int p = 1; p <= m; ++p) {
        const Real diagonal = a[indices[p - 1]][indices[p - 1]];
        if (!(diagonal > 0.0L) || !std::isfinite(diagonal)) return std::nullopt;
        f.scale_[p] = 1.0L / std::sqrt(diagonal);
    }
    for (int c = 1; c <= m; ++c) {
        for (int r = c; r <= m; ++r) {
            Real sum = a[indices[r - 1]][indices[c - 1]] * f.scale_[r] * f.scale_[c];
            for (int k = 1; k < c; ++k) sum -= f.lower_[r][k] * f.lower_[c][k];
            if (r == c) {
                if (!(sum > kSingularPivot)) return std::nullopt;
                f.lower_[c][c] = std::sqrt(sum);
            } else {
                f.lower_[r][c] = sum / f.lower_[c][c];
            }
        }
    }
    return f;
}

RealVector PositiveDefiniteFactor::solve(const RealVector& b) const {
    const int m = size();
    RealVector y;  // by position: L·y = D·b, then Lᵀ·y = y
    for (int r = 1; r <= m; ++r) {
        Real sum = b[indices_[r - 1]] * scale_[r];
        for (int k = 1; k < r; ++k) sum -= lower_[r][k] * y[k];
        y[r] = sum / lower_[r][r];
    }
    for (int r = m; r >= 1; --r) {
        Real sum = y[r];
        for (int k = r + 1; k <= m; ++k) sum -= lower_[k][r] * y[k];
        y[r] = sum / lower_[r][r];
    }
    RealVector result;
    for (int r = 1; r <= m; ++r) result[indices_[r - 1]] = y[r] * scale_[r];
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
