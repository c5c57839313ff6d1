#pragma once
// The working data of one minimisation run, shared by the driver and its stages.

#include <cstdint>
#include <limits>

#include "minimiser/iterate_history.h"
#include "minimiser/minimiser_host.h"
#include "minimiser/objective_gate.h"

namespace quillon {

// Raised where the host's user asks the run to stop.
struct StopRequestedByHost {};

struct NoDiffState {
    NoDiffState(ObjectiveFn fn, int n, RealVector& x, Real tol, Real eps, MinimiserHost& host,
                std::uint64_t maxEvaluations = std::numeric_limits<std::uint64_t>::max())
        : Fn(fn, n, maxEvaluations), N(n), X(x), Tol(tol), Eps(eps), Host(host) {}

    ObjectiveGate Fn;     // the objective, behind the gate that counts and checks evaluations
    int N;                // number of variables, 1..20
    RealVector& X;        // the caller's point: the current iterate, and the result
    Real Tol;             // argument tolerance
    Real Eps;             // relative precision of function values
    MinimiserHost& Host;  // this run's progress window and message pump

    RealMatrix Directions;   // row j (components 1..N) is search direction j
    RealVector Curvature;    // element i: second divided difference along Directions row i
    RealVector StartPoint;   // X at the start of the outer iteration
    RealVector PassPoint;    // working point of one pass
    IterateHistory History;  // iterates since the last history reset
    int HistoryCount = 1;    // the next History slot to fill (3 once full)
    bool Restarted = false;  // a pass stalled and the point was shaken
    bool Converged = false;
    Real Step = -1;  // in/out step of LineSearch; negative asks for an automatic one

    // Lets the host process its messages, then ends the run (StopRequestedByHost) where it asks to stop.
    void ProcessMessages() {
        Host.ProcessMessages();
        if (Host.StopRequested()) throw StopRequestedByHost{};
    }
};

}  // namespace quillon
