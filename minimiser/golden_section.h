#pragma once
// The fallback of the one-dimensional searches: a fresh bracket from t = 0
// followed by a golden-section search, on t >= 0 only.

#include "minimiser/one_variable_function.h"

namespace quillon {

// Halves `length` until phi falls below phi(0) (0 is returned when the step
// drops below `tol` first), doubles to bracket the minimum, then narrows the
// bracket until it is shorter than 0.1 % of its upper end. Returns a step >= 0.
Real GoldenSection(OneVariableFunction& phi, Real length, Real tol);

}  // namespace quillon
