#pragma once
// One step of successive parabolic interpolation: the vertex of the parabola
// through three points of a one-variable function, and the function there.

#include "minimiser/one_variable_function.h"

namespace quillon {

// Failure values of the predicted value. Callers only ask whether the
// prediction lies below kParabolaFailureThreshold; the three are never told apart.
inline constexpr Real kVertexOutsideBracket = -1E4928L;
inline constexpr Real kAbscissaeTooClose = -1E4929L;
inline constexpr Real kPointsCollinear = -1E4930L;
inline constexpr Real kParabolaFailureThreshold = -1E4000L;

struct ParabolicFit {
    Real vertex = 0;     // t*: the abscissa of the vertex (also written when outside the bracket)
    Real predicted = 0;  // q*: the parabola's value at the vertex, or a failure value
    Real value = 0;      // f* = phi(t*); evaluated only when the fit is usable

    bool Failed() const { return predicted < kParabolaFailureThreshold; }
};

// Fits the parabola through (t1, f1), (t2, f2), (t3, f3). Abscissae closer
// than `tol`, collinear points and a vertex not strictly between t1 and t3
// give a failure value and evaluate nothing; otherwise phi is evaluated once,
// at the vertex.
ParabolicFit ParabolicStep(OneVariableFunction& phi, Real tol, Real t1, Real t2, Real t3, Real f1,
                           Real f2, Real f3);

}  // namespace quillon
