/*
 * Factors symmetric matrices into a triangular factor that then serves any number of right-hand
 * sides by forward and back substitution. The inverse is built from such solves, and the shifted
 * form repeats the plain factorisation under a growing diagonal until one succeeds or it throws.
 */
#include "analysis/hierarchy/dense_matrix.h"

#include <algorithm>
#include <cmath>

#include "toolkit/errors.h"

namespace quillon {

// Reads only the diagonal and lower triangle of a; the upper triangle of the result stays 0.
std::optional<DenseMatrix> CholeskyFactor(const DenseMatrix& a) {
    const std::size_t n = a.rows();
    DenseMatrix l(n, n);
    for (std::size_t j = 0; j < n; ++j) {
        Real diagonal = a(j, j);
        for (std::size_t k = 0; k < j; ++k) diagonal -= l(j, k) * l(j, k);
        // The negated test refuses a NaN pivot too, before the square root and the divisions by
        // it.
        if (!(diagonal > 0.0L) || !std::isfinite(diagonal)) return std::nullopt;
        l(j, j) = std::sqrt(diagonal);
        for (std::size_t i = j + 1; i < n; ++i) {
            Real sum = a(i, j);
            for (std::size_t k = 0; k < j; ++k) sum -= l(i, k) * l(j, k);
            l(i, j) = sum / l(j, j);
        }
    }
    return l;
}

DenseVector CholeskySolve(const DenseMatrix& factor, const DenseVector& b) {
    const std::size_t n = factor.rows();
    DenseVector y(b);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < i; ++k) y[i] -= factor(i, k) * y[k];
        y[i] /= factor(i, i);
    }
    // Solves Lᵀ·x = y from the last row up; testing before the decrement keeps the unsigned index
    // from wrapping.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t k = i + 1; k < n; ++k) y[i] -= factor(k, i) * y[k];
        y[i] /= factor(i, i);
    }
    return y;
}

DenseMatrix CholeskyInverse(const DenseMatrix& factor) {
    const std::size_t n = factor.rows();
    DenseMatrix inverse(n, n);
    for (std::size_t c = 0; c < n; ++c) {
        DenseVector unit(n, 0.0L);
        unit[c] = 1.0L;
        const DenseVector column = CholeskySolve(factor, unit);
        for (std::size_t r = 0; r < n; ++r) inverse(r, c) = column[r];
    }
    return inverse;
}

DenseMatrix ShiftedCholeskyFactor(const DenseMatrix& a) {
    if (auto factor = CholeskyFactor(a)) return *factor;
    Real largest = 0.0L;
    for (std::size_t i = 0; i < a.rows(); ++i) largest = std::max(largest, std::fabs(a(i, i)));
    // Past 1e30 the matrix holds no information worth a step.
    for (Real shift = 1e-8L * (1.0L + largest); shift < 1e30L * (1.0L + largest); shift *= 10.0L) {
        DenseMatrix shifted = a;
        for (std::size_t i = 0; i < a.rows(); ++i) shifted(i, i) += shift;
        if (auto factor = CholeskyFactor(shifted)) return *factor;
    }
    // Reached when no shift helps, as with a NaN on the diagonal.
    throw InvalidOperationError();
}

}  // namespace quillon
