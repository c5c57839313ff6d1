#pragma once
// The search along the quadratic curve through the last three iterates.

#include "minimiser/iterate_history.h"
#include "minimiser/objective_gate.h"

namespace quillon {

// True when every pair of the three history points is more than `tol` apart
// in the maximum norm (strictly).
bool HistoryDistinct(const IterateHistory& history, int n, Real tol);

// Minimises F along the curve through the history (see CurveFunction),
// starting at `x`, which equals history slot 3 on entry, and moves `x` to the
// point found. When no decrease is found, `x` stays at slot 3. The history
// must pass HistoryDistinct.
void CurveSearch(ObjectiveGate& objective, const IterateHistory& history, Real tol, Real eps,
                 RealVector& x);

}  // namespace quillon
