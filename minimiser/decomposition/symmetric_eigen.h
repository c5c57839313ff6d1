#pragma once
// Eigenvalues, numerical rank and unit eigenvectors of a symmetric matrix.

#include "toolkit/real_types.h"

namespace quillon {

// For the symmetric n×n block of `g` (1 ≤ n ≤ 20): values[1..rank] receive the
// significant eigenvalues in decreasing magnitude with their signs, and
// column k of `x` (components 1..n) the unit eigenvector of values[k].
// At most `maxVectors` eigenvectors are computed (rank is lowered to it).
// When two adjacent eigenvalues coincide, `g` is deflated in place.
// May end in the fatal numerical stop (HaltWithMessage).
void SymmetricEigen(RealMatrix& g, int n, int maxVectors, int& rank, RealVector& values,
                    RealMatrix& x);

}  // namespace quillon
