#include "model/root_finder.h"

#include <cmath>

#include "model/action_aborted.h"
#include "model/checked_arithmetic.h"
#include "toolkit/errors.h"
#include "toolkit/show_message.h"

namespace quillon {

namespace {

// Newton steps before the search falls back to bracketing and bisection.
constexpr int kNewtonSteps = 20;

// Absolute floor on the sum of magnitudes of two iterates or bracket ends:
// ends the search for a root at 0, where no relative test can succeed.
constexpr Real kZeroFloor = 1e-14L;

// A reachable target is bracketed within a step or two of the last Newton
// iterate, so the bracket moves outwards by exactly 1 at first. A search that
// runs longer doubles its step after this many, so that a target F never
// passes drives the end to infinity in finitely many steps.
constexpr int kUnitBracketSteps = 64;

bool PassesTarget(Real f, Real y, Real direction) {
    return direction < 0 ? f < y : f > y;
}

[[noreturn]] void ThrowUnreachable() {
    throw DomainError("The function never passes the target value: no root to bracket");
}

// Moves outwards from start in the given direction (-1 for the lower end, +1
// for the upper) until F passes y; the first step is always taken. An end
// that runs off to infinity, or so far that F overflows there, means F never
// passes y on that side.
Real BracketEnd(RealFn F, Real start, Real direction, Real y) {
    Real step = 1.0L;
    Real end = start;
    for (int steps = 1;; ++steps) {
        end = end + direction * step;
        if (!std::isfinite(end)) ThrowUnreachable();
        Real f;
        try {
            f = F(end);
        } catch (const OverflowError&) {
            ThrowUnreachable();
        }
        if (PassesTarget(f, y, direction)) return end;
        if (steps >= kUnitBracketSteps) step = step * 2.0L;
    }
}

}  // namespace

void NewtonInverse(Real& x, RealFn F, RealFn dF, Real y, Real eps) {
    if (std::isnan(y)) throw DomainError("The target value of the root finder is not a number");
    for (int step = 1; step <= kNewtonSteps; ++step) {
        const Real x0 = x;
        const Real x1 = CheckedSum(x0, CheckedDivide(y - F(x0), dF(x0)));
        x = x1;
        if (std::fabs(x1 - x0) < eps * (std::fabs(x0) + std::fabs(x1))) return;
        if (std::fabs(x1) + std::fabs(x0) < kZeroFloor) return;
    }
    const Real lo = BracketEnd(F, x, -1.0L, y);
    const Real hi = BracketEnd(F, x, +1.0L, y);
    BisectRoot(F, 1.0L, y, lo, hi, eps, x);
}

void BisectRoot(RealFn F, Real dir, Real y, Real lo, Real hi, Real eps, Real& x) {
    // An end where F equals y passes the check.
    const Real offLo = F(lo) - y;
    const Real offHi = F(hi) - y;
    if (CheckedProduct(offLo, offHi) > 0.0L) {
        ShowMessage(kBadBracketMessage);
        throw ActionAborted(kBadBracketMessage);
    }
    for (;;) {
        const Real loBefore = lo;
        const Real hiBefore = hi;
        const Real m = CheckedSum(lo, hi) * 0.5L;
        // A value exactly at y moves the lower end.
        if ((F(m) - y) * dir > 0.0L) {
            hi = m;
        } else {
            lo = m;
        }
        if (eps * std::fabs(hi) > std::fabs(hi - lo)) break;
        if (std::fabs(hi) + std::fabs(lo) < kZeroFloor) break;
        // Adjacent reals: no halving can narrow the bracket any more (only an
        // eps below the precision of Real gets here).
        if (lo == loBefore && hi == hiBefore) break;
    }
    x = (lo + hi) * 0.5L;
}

}  // namespace quillon
