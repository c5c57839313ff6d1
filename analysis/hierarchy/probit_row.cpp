/*
 * Each tail is reduced to a logarithm and a density-to-tail ratio, and every term is built from
 * these, so a tail that underflows is never divided by.
 */
#include "analysis/hierarchy/probit_row.h"

#include <cmath>
#include <numbers>

#include "model/normal.h"

namespace quillon {
namespace {

struct Tail {
    Real logTail;  // ln Φ(x)
    Real ratio;    // φ(x) / Φ(x)
};

Tail LowerTail(Real x, Real tail, Real density) {
    if (tail > 0.0L) return {std::log(tail), density / tail};
    // Φ(x) ≈ φ(x)/(-x) as x → -∞.
    const Real logDensity = -0.5L * x * x - 0.5L * std::log(2.0L * std::numbers::pi_v<Real>);
    // Dividing φ(x) by that approximation leaves -x, so x = -200 gives ratio 200.
    return {logDensity - std::log(-x), -x};
}

}  // namespace

ProbitTerms Probit(Real eta, Real yes, Real no) {
    const NormalTails tails = NormalTailsAndDensity(eta);
    const Tail below = LowerTail(eta, tails.below, tails.density);   // Φ(η)
    // φ is even, so the one density serves both tails.
    const Tail above = LowerTail(-eta, tails.above, tails.density);  // Φ(-η)
    ProbitTerms t;
    if (yes > 0.0L) {
        t.logLik += yes * below.logTail;
        t.first += yes * below.ratio;
        // The ratio r has slope -r·(r + η): at η = 0, r ≈ 0.798 and each yes adds about -0.637.
        t.second -= yes * below.ratio * (below.ratio + eta);
    }
    if (no > 0.0L) {
        t.logLik += no * above.logTail;
        t.first -= no * above.ratio;
        t.second -= no * above.ratio * (above.ratio - eta);
    }
    t.expected = (yes + no) * below.ratio * above.ratio;
    // d ln(φ² / (Φ(η)·Φ(-η))) / dη = -2η - φ/Φ(η) + φ/Φ(-η).
    t.expectedSlope = t.expected * (-2.0L * eta - below.ratio + above.ratio);
    return t;
}

}  // namespace quillon
