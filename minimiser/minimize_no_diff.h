#pragma once
// The derivative-free minimiser: a direction-set method with line searches,
// principal-axes renewal of the directions and a search along the curve
// through past iterates.

#include <cstdint>

#include "minimiser/minimiser_host.h"
#include "minimiser/real_types.h"

namespace quillon {

// What a run did, for benchmarks and the command line.
struct MinimizeSummary {
    // Objective evaluations of the run, all of them (line searches, curvature
    // estimates, curve searches, progress lines and convergence tests).
    std::uint64_t evaluations = 0;
    // Outer iterations begun, the one after the restart included.
    int outerIterations = 0;
    // True when the run ended through the pass after a restart, false when
    // the end-of-iteration convergence test ended it.
    bool restarted = false;
    // Searches along the curve through the last three iterates.
    int curveSearches = 0;
};

// Minimises fn over x[1..n] (1 <= n <= 20) from the start point in `x`, which
// receives the result. `tol` is the argument tolerance, `eps` the relative
// precision of function values (callers pass 1e-8 and 1e-16). `seed` seeds
// the restart shake, so a run repeats exactly. The run opens the host's
// progress window, pumps its messages, writes progress lines and closes the
// window at its end. Errors raised by the objective or by a floating-point
// fault (OverflowError, InvalidOperationError), and FatalNumericalError from
// the decomposition, leave the run at once; the window is then not closed.
MinimizeSummary MinimizeNoDiff(ObjectiveFn fn, int n, RealVector& x, Real tol, Real eps, MinimiserHost& host,
                               std::uint64_t seed);

// A seed from the clock, for runs that need not repeat.
std::uint64_t ClockSeed();

}  // namespace quillon
