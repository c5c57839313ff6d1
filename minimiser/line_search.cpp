#include "minimiser/line_search.h"

#include <algorithm>
#include <cmath>

#include "minimiser/bracket_refinement.h"
#include "minimiser/line_function.h"

namespace quillon {

namespace {

// The automatic scale: 100·tol relative to the largest coordinate, with a
// floor of 1000·tol for points near the origin. The first probe lies at 5 times it.
Real AutomaticScale(const RealVector& p, int n, Real tol) {
    Real largest = 0;
    for (int i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(p[i]));
    const Real scale = 100 * tol * largest;
    return scale < tol ? 1000 * tol : scale;
}

}  // namespace

void LineSearch(ObjectiveGate& objective, const RealVector& p, RealVector& d, Real& step, Real tol,
                Real eps) {
    const int n = objective.N();
    LineFunction phi(objective, p, d);
    const Real f0 = objective(p);

    // The probe halves first, so it starts at the caller's step (or at 5·scale);
    // the golden-section fallback starts from the same length.
    step = step >= 0 ? 2 * step : 10 * AutomaticScale(p, n, tol);
    const Real goldenLength = step;

    Real fPlus;
    Real fMinus;
    do {
        step = 0.5L * step;
        if (step < tol) {
            step = 0;
            return;
        }
        fPlus = phi(step);
        fMinus = phi(-step);
    } while (!(fPlus < f0 || fMinus < f0));

    // Both sides decreasing keeps the positive side.
    if (!(fPlus < f0)) {
        for (int i = 1; i <= n; ++i) d[i] = -d[i];
    }
    step = BracketAndRefine(phi, f0, step, goldenLength, tol, eps);
}

}  // namespace quillon
