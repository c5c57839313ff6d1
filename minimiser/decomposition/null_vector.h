#pragma once
// Numerical rank and a unit null vector of a square matrix, by Gaussian
// elimination with complete pivoting.

#include "toolkit/real_types.h"

namespace quillon {

// For the n×n block of `a` (not changed): `rank` receives its numerical rank
// (pivot tolerance 1e-15 × its largest entry). If rank < n, `v` is a unit
// vector with a·v = 0 within that tolerance, every free variable having the
// same value and v[p] > 0 for the last pivot column p; if rank = n, `v` is 0.
void NullVector(const RealMatrix& a, int n, RealVector& v, int& rank);

}  // namespace quillon
