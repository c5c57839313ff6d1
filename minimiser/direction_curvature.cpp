/*
 * Estimates curvature along a line from three samples, after doubling the spacing until the
 * objective visibly changes.
 */
#include "minimiser/direction_curvature.h"

#include <cmath>

#include "minimiser/line_function.h"

namespace quillon {

bool ValuesDiffer(Real a, Real b, Real eps) {
    const Real size = std::fabs(a) + std::fabs(b);
    // For a = b = 0 the first test passes as 0 >= 0; only the size test makes the result false.
    return std::fabs(a - b) >= 10 * eps * size && size >= 10 * eps;
}

Real DirectionCurvature(ObjectiveGate& objective, const RealVector& x, const RealVector& d, Real h0,
                        Real eps) {
    LineFunction psi(objective, x, d);
    const Real f0 = psi(0);
    Real h = h0;
    Real fPlus;
    Real fMinus;
    do {
        h = 2 * h;
        fPlus = psi(h);
        fMinus = psi(-h);
    } while (!(ValuesDiffer(fPlus, f0, eps) || ValuesDiffer(fMinus, f0, eps)));
    // Samples the side that changed; a negative h leaves the formula valid.
    if (!ValuesDiffer(fPlus, f0, eps)) h = -h;

    // Fresh evaluations, although the probe already knew psi(h).
    const Real f1 = psi(h);
    const Real f2 = psi(2 * h);
    // For psi = 3t² and h = 1: (9 - 3) / 2 = 3, the coefficient of t².
    return ((f2 - f1) / (2 * h - h) - (f1 - f0) / (h - 0)) / (2 * h - 0);
}

}  // namespace quillon
