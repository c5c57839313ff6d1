/*
 * Screens three points for a usable parabola before spending an evaluation on its vertex.
 */
#include "minimiser/parabolic_step.h"

#include <cmath>

#include "toolkit/floating_point_checks.h"

namespace quillon {

ParabolicFit ParabolicStep(OneVariableFunction& phi, Real tol, Real t1, Real t2, Real t3, Real f1,
                           Real f2, Real f3) {
    ParabolicFit fit;
    if (std::fabs(t1 - t2) < tol || std::fabs(t2 - t3) < tol || std::fabs(t3 - t1) < tol) {
        fit.predicted = kAbscissaeTooClose;
        return fit;
    }
    // With prod below, den / prod, num / prod and m / prod are the parabola's coefficients a, b
    // and c. For (t - 1)^2 at 0, 2, 3 the values are 1, 1, 4, so den = 6, num = -12 and the vertex
    // is 1.
    const Real den = FiniteOrRaise(-((t2 - t3) * f1 + (t3 - t1) * f2 + (t1 - t2) * f3));
    if (den == 0) {
        fit.predicted = kPointsCollinear;
        return fit;
    }
    const Real num =
        FiniteOrRaise((t2 * t2 - t3 * t3) * f1 + (t3 * t3 - t1 * t1) * f2 + (t1 * t1 - t2 * t2) * f3);
    fit.vertex = FiniteOrRaise(-num / (2 * den));
    if (!(t1 < fit.vertex && fit.vertex < t3)) {
        fit.predicted = kVertexOutsideBracket;
        return fit;
    }
    const Real prod = (t1 - t2) * (t2 - t3) * (t3 - t1);
    const Real m = f1 * t2 * t3 * (t3 - t2) + f2 * t3 * t1 * (t1 - t3) + f3 * t1 * t2 * (t2 - t1);
    // This is c - b^2 / (4a); in the same example -1 + 1 = 0.
    fit.predicted = FiniteOrRaise(-(num * num) / (4 * den * prod) + m / prod);
    fit.value = phi(fit.vertex);
    return fit;
}

}  // namespace quillon
