#include "minimiser/golden_section.h"

#include <cmath>

namespace quillon {

namespace {
// The section ratio as the method has always used it: 0.382, not (3 - sqrt 5)/2.
constexpr Real kSection = 0.382L;
// The search stops once the bracket is shorter than this fraction of its upper end.
constexpr Real kRelativeWidth = 0.001L;
}  // namespace

Real GoldenSection(OneVariableFunction& phi, Real length, Real tol) {
    Real lo = 0;
    const Real fLo = phi(0);

    Real step = length;
    Real fStep;
    do {
        step = 0.5L * step;
        fStep = phi(step);
    } while (!(fStep < fLo || step < tol));
    if (step < tol) return 0;

    Real hi = step;
    Real fHi;
    do {
        hi = 2 * hi;
        fHi = phi(hi);
    } while (!(fHi > fStep));

    Real x1 = lo + kSection * (hi - lo);
    Real x2 = hi - kSection * (hi - lo);
    Real f1 = phi(x1);
    Real f2 = phi(x2);
    do {
        if (f2 < f1) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = x1 + kSection * (hi - x1);
            f2 = phi(x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = lo + kSection * (hi - lo);
            f1 = phi(x1);
        }
    } while (!(kRelativeWidth * std::fabs(hi) > std::fabs(hi - lo) || hi < tol));
    return (lo + hi) / 2;
}

}  // namespace quillon
