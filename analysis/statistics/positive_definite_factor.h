#pragma once
// The Cholesky factor of a symmetric matrix restricted to some of its
// indices, for Newton steps and for the inverse of an information matrix.
// The matrix is first scaled to unit diagonal, so that the test for positive
// definiteness does not depend on the units of the parameters.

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

    std::vector<int> indices_;  // position k of the factor is index indices_[k-1]
    RealVector scale_;          // per position, 1/√a_ii
    RealMatrix lower_;          // L with L·Lᵀ = the scaled matrix, by position
};

}  // namespace quillon
