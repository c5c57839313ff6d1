#pragma once
// Singular value decomposition through the eigen-decomposition of the
// smaller Gram matrix.

#include "toolkit/real_types.h"

namespace quillon {

// A = U·diag(sigma)·Vᵀ for the m×nc block of `a` (m, nc ≤ 20).
// Columns 1..rank of `u` (components 1..m) and of `v` (components 1..nc)
// receive the singular vectors, sigma[1..rank] the singular values in
// decreasing order. Columns after `rank` are not written. May end in the
// fatal numerical stop (HaltWithMessage).
void SvdDecompose(const RealMatrix& a, int m, int nc, RealMatrix& u, RealVector& sigma, int& rank,
                  RealMatrix& v);

}  // namespace quillon
