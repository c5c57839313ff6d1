#pragma once
// Arithmetic that reports the faults an x87 unit with unmasked invalid,
// zero-divide and overflow exceptions would raise, by explicit checks: the
// program never relies on floating-point traps. Quiet NaN operands pass
// through silently, as they do on the hardware.

#include <cmath>

#include "toolkit/errors.h"
#include "toolkit/real.h"

namespace quillon {

// A result that became infinite from finite operands has overflowed.
inline Real CheckedResult(Real result, Real a, Real b) {
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw OverflowError();
    return result;
}

// num / den: 0/0 and inf/inf are invalid, finite non-zero / 0 divides by zero.
inline Real CheckedDivide(Real num, Real den) {
    if (den == 0) {
        if (num == 0) throw InvalidOperationError();
        if (std::isfinite(num)) throw DivisionByZeroError();
    }
    if (std::isinf(num) && std::isinf(den)) throw InvalidOperationError();
    return CheckedResult(num / den, num, den);
}

// a * b: 0 * inf is invalid.
inline Real CheckedProduct(Real a, Real b) {
    if ((a == 0 && std::isinf(b)) || (std::isinf(a) && b == 0)) throw InvalidOperationError();
    return CheckedResult(a * b, a, b);
}

// a + b: inf + (-inf) is invalid.
inline Real CheckedSum(Real a, Real b) {
    if (std::isinf(a) && std::isinf(b) && (a > 0) != (b > 0)) throw InvalidOperationError();
    return CheckedResult(a + b, a, b);
}

}  // namespace quillon
