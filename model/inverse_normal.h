#pragma once
// The normal deviate of a rate: the x with Φ(x) = rate.

#include "toolkit/real.h"

namespace quillon {

// Relative tolerance of the inverse normal.
inline constexpr Real kInverseNormalEps = 1e-12L;

// Solves NormalCdf(x) = rate by NewtonInverse from x = 0. A rate of 0 or 1
// (or outside, or NaN) has no finite deviate and raises DomainError before
// any search starts.
Real InverseNormal(Real rate);

}  // namespace quillon
