#pragma once
// The derivative-free minimiser: a direction-set method with line searches,
// principal-axes renewal of the directions and a search along the curve
// through past iterates.

#include <cstdint>
#include <limits>

#include "minimiser/minimiser_host.h"
#include "toolkit/real_types.h"

namespace quillon {

// Why a run ended before its own tests ended it.
enum class MinimiserCut {
    None,       // the convergence test or the pass after a restart ended it
    WorkBound,  // it used the evaluations its tolerances allow
    Stopped,    // the user asked the host to stop it
};

// What a run did, for benchmarks and the command line.
struct MinimizeSummary {
    // Objective evaluations of the run, all of them (line searches, curvature
    // estimates, curve searches, progress lines, convergence tests and the
    // final check against the best point).
    std::uint64_t evaluations = 0;
    // Outer iterations begun, the one after the restart included.
    int outerIterations = 0;
    // True when the (last) iterations ended through the pass after a restart,
    // false when the end-of-iteration convergence test ended them.
    bool restarted = false;
    // Searches along the curve through the last three iterates.
    int curveSearches = 0;
    // True when the iterations ended far above the best point they had
    // evaluated at least once: the result is then that best point, or where
    // the iterations begun again from it ended.
    bool bestPointTaken = false;
    // How many times the iterations began again from the best point.
    int resumptions = 0;
    // Where the run was cut short, its result is the best point it evaluated.
    MinimiserCut cut = MinimiserCut::None;
};

// When the minimiser stops: two reals of the same type that are easy to
// swap, so they travel by name.
struct NoDiffTolerances {
    Real tol = 0;  // the argument tolerance (the fits pass 1e-8)
    Real eps = 0;  // the relative precision of function values (the fits pass 1e-16)
    // Objective evaluations a run may make before it is cut short; by
    // default none is refused.
    std::uint64_t maxEvaluations = std::numeric_limits<std::uint64_t>::max();
};

// Minimises fn over x[1..n] (1 <= n <= 20) from the start point in `x`, which
// receives the result, to `tolerances`. `seed` seeds
// the restart shake, so a run repeats exactly. When the point the iterations
// end on is worse than the best point evaluated by more than
// 1e-6·(|final| + |best| + 1), the iterations begin again from the best
// point while that finds better points, and the best point is the result
// where they end far above it again (MinimizeSummary::bestPointTaken).
// A run that reaches tolerances.maxEvaluations, or whose host says
// StopRequested() when it pumps its messages, ends at once with the best
// point it evaluated (MinimizeSummary::cut).
// The run opens the host's progress window, pumps its messages, writes
// progress lines and closes the window at its end. Errors raised by the objective or by a floating-point
// fault (OverflowError, InvalidOperationError), and FatalNumericalError from
// the decomposition, leave the run at once; the window is then not closed.
// The fatal stop's text goes to the host's ShowFatalStop before its error
// leaves.
MinimizeSummary MinimizeNoDiff(ObjectiveFn fn, int n, RealVector& x, const NoDiffTolerances& tolerances,
                               MinimiserHost& host, std::uint64_t seed);

// A seed from the clock, for runs that need not repeat.
std::uint64_t ClockSeed();

}  // namespace quillon
