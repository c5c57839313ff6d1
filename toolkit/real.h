#pragma once
// The one real type of the program: every estimate, count and intermediate
// value is an 80-bit extended real, because the tails of the normal functions
// and the tolerances of the minimiser's decompositions rely on its 64-bit
// significand.

#include <cfloat>

namespace quillon {

using Real = long double;

static_assert(LDBL_MANT_DIG == 64, "Real must be the x87 80-bit extended type (64-bit significand)");

}  // namespace quillon
