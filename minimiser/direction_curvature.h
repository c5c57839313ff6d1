#pragma once
// How strongly the objective curves along one search direction.

#include "minimiser/objective_gate.h"

namespace quillon {

// True when a and b differ by at least ten times the relative precision `eps`
// and are not both practically zero.
bool ValuesDiffer(Real a, Real b, Real eps);

// The second divided difference of psi(t) = F(x + t·d) on 0, h, 2h, where h
// doubles from `h0` until one side differs measurably from psi(0) (the
// positive side is preferred). About half the second derivative; it may be
// zero or negative. Neither `x` nor `d` is changed.
Real DirectionCurvature(ObjectiveGate& objective, const RealVector& x, const RealVector& d, Real h0,
                        Real eps);

}  // namespace quillon
