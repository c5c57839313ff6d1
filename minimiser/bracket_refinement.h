#pragma once
// The common tail of the line search and the curve search, once a probe has
// found a step at which phi falls below phi(0): expand a three-point bracket
// by doubling, refine it by successive parabolic interpolation, and fall back
// to the golden-section search when interpolation fails or takes too long.

#include "minimiser/one_variable_function.h"

namespace quillon {

// `f0` is phi(0); `firstStep` the probe step that decreased (> 0).
// `goldenLength` is the starting length handed to GoldenSection on fallback.
// Returns the step to take (>= 0).
Real BracketAndRefine(OneVariableFunction& phi, Real f0, Real firstStep, Real goldenLength, Real tol,
                      Real eps);

}  // namespace quillon
