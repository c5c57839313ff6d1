#pragma once
// Dense vectors and square matrices of any size, indexed from 0, for the
// hierarchical fit: its parameters (every criterion of every table) outgrow
// the fixed vectors of a single table's fit.

#include <cstddef>
#include <optional>
#include <vector>

#include "toolkit/real.h"

namespace quillon {

using DenseVector = std::vector<Real>;

class DenseMatrix {
public:
    DenseMatrix() = default;
    DenseMatrix(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns), cells_(rows * columns, 0.0L) {}

    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    Real& operator()(std::size_t r, std::size_t c) { return cells_[r * columns_ + c]; }
    Real operator()(std::size_t r, std::size_t c) const { return cells_[r * columns_ + c]; }

private:
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<Real> cells_;
};

// The lower Cholesky factor L of a symmetric positive definite matrix
// (A = L·Lᵀ); empty where A is not positive definite.
std::optional<DenseMatrix> CholeskyFactor(const DenseMatrix& a);

// x with L·Lᵀ·x = b, for the factor of CholeskyFactor.
DenseVector CholeskySolve(const DenseMatrix& factor, const DenseVector& b);

// The inverse L·Lᵀ of the factor's matrix.
DenseMatrix CholeskyInverse(const DenseMatrix& factor);

// The factor of a + shift·I for the smallest shift of 0, then 1e-8·(1 +
// largest diagonal) growing tenfold, that makes it positive definite: the
// Levenberg step where a Newton matrix is not.
DenseMatrix ShiftedCholeskyFactor(const DenseMatrix& a);

}  // namespace quillon
