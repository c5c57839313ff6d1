#pragma once
// Conversion of a real pixel position or length to an integer: nearest integer,
// halves to even (the rounding a floating-point unit does in its default mode),
// with the range check of a 32-bit integer.

#include "toolkit/real.h"

namespace quillon {

// RangeError when the rounded value does not fit a 32-bit signed integer (also
// for an infinity); InvalidOperationError for a NaN.
int RoundHalfEven(Real value);

}  // namespace quillon
