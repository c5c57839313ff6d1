#pragma once
// The Cholesky factor of a symmetric matrix restricted to some of its
// indices, for Newton steps and for the inverse of an information matrix.
// The matrix is first scaled to unit diagonal, so that the test for positive
// definiteness does not depend on the units of the parameters. The rows
// with the fewest nonzeros come first, and the zeros the factor keeps are
// skipped: a yes/no table's Hessian (each criterion coupled only to mu_s and
// sigma_s) then factors without fill-in, in few operations.

#include <array>
#include <optional>
#include <vector>

#include "toolkit/real_types.h"

namespace quillon {

class PositiveDefiniteFactor {
public:
    // Empty when a is not positive definite on the indices to working
    // precision: a diagonal entry <= 0, or a pivot of the scaled matrix
    // below kSingularPivot.
    static std::optional<PositiveDefiniteFactor> Of(const RealMatrix& a, const std::vector<int>& indices);

    // The indices the factor covers, in the factor's order.
    const std::vector<int>& indices() const { return indices_; }
    // y with a·y = b on the indices; the other components of y are 0.
    RealVector solve(const RealVector& b) const;
    // The inverse of a on the indices; the other entries are 0.
    RealMatrix inverse() const;

    // A scaled pivot below this is rounding, not information: the entries
    // of the Hessians factored here carry relative errors far above 1e-16
    // where tail probabilities enter, so a smaller pivot says that some
    // combination of the parameters is not determined.
    static constexpr Real kSingularPivot = 1e-12L;

private:
    PositiveDefiniteFactor() = default;
    int size() const { return static_cast<int>(indices_.size()); }

    // Plain arrays by position from 0: the positions are checked once, when
    // the factor is made, rather than at every access of the inner loops.
    using Row = std::array<Real, kMaxVariables>;

    std::vector<int> indices_;             // position k of the factor is index indices_[k]
    Row scale_{};                          // per position, 1/√a_ii
    std::array<int, kMaxVariables> first_{};  // per position, where its row's nonzeros begin
    std::array<Row, kMaxVariables> lower_{};  // L with L·Lᵀ = the scaled matrix, by position
};

}  // namespace quillon
