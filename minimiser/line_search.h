#pragma once
// The one-dimensional search along a direction of the minimiser.

#include "minimiser/objective_gate.h"

namespace quillon {

// Finds a step t >= 0 that roughly minimises F(p + t·d).
// `step` on input: a negative value asks for an automatic initial step scaled
// to |p|, a value >= 0 is the first step to probe. On output: the step to
// apply along `d`, or 0 when no decrease was found (then `d` is unchanged).
// `d` is negated in place when the decrease lies only on its negative side.
// The caller moves its point by step·d itself; `p` is not changed.
void LineSearch(ObjectiveGate& objective, const RealVector& p, RealVector& d, Real& step, Real tol,
                Real eps);

}  // namespace quillon
