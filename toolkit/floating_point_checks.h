#pragma once
// Explicit stand-ins for the floating-point unit's exceptions: a result that
// overflowed or is not a number raises the error the unit would have raised.

#include <cmath>

#include "toolkit/errors.h"
#include "toolkit/real.h"

namespace quillon {

inline Real FiniteOrRaise(Real value) {
    if (std::isnan(value)) throw InvalidOperationError();
    if (std::isinf(value)) throw OverflowError();
    return value;
}

}  // namespace quillon
