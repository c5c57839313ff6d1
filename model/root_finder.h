#pragma once
// Solving F(x) = y for a monotone function of one real: Newton's method with
// a bracket-and-bisection fallback. The inverse normal is built on these.

#include "toolkit/real.h"

namespace quillon {

using RealFn = Real (*)(Real);

// Shown when a bracket given to BisectRoot does not enclose the target.
inline constexpr const char* kBadBracketMessage = "上限と下限の組み合わせが不適切です。";

// Solves F(x) = y for an increasing F whose derivative is dF. On entry x is
// the start value, on return the solution; eps is the relative tolerance.
// Up to 20 Newton steps; if they do not settle, the root is bracketed by unit
// steps outwards from the last iterate (the steps grow once a search runs
// long, so it cannot go on for ever) and bisected.
// Raises DomainError for a NaN target or when a bracket end runs off to
// infinity or F overflows there (a target F never passes), DivisionByZeroError or
// InvalidOperationError when dF vanishes, OverflowError when a step does.
void NewtonInverse(Real& x, RealFn F, RealFn dF, Real y, Real eps);

// Solves F(x) = y on the bracket lo < hi by halving; dir is +1 where F
// increases and -1 where it decreases; eps is the relative tolerance of the
// width against the upper end. A bracket whose ends lie on the same side of y
// shows kBadBracketMessage through ShowMessage and raises ActionAborted.
void BisectRoot(RealFn F, Real dir, Real y, Real lo, Real hi, Real eps, Real& x);

}  // namespace quillon
