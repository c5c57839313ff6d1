#pragma once
// Householder reduction of a symmetric matrix to tridiagonal form.

#include "toolkit/real_types.h"

namespace quillon {

// Reduces the symmetric n×n block of `t` in place to a tridiagonal matrix with
// the same eigenvalues: its diagonal and the pairs t[i][i+1] = t[i+1][i].
// Every other entry is left stale (not zeroed); only the eigenvalues are
// wanted, so the reflections are not accumulated.
void HouseholderTridiagonal(RealMatrix& t, int n);

}  // namespace quillon
