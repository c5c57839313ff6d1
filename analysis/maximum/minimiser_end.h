#pragma once
// How the derivative-free minimiser ended a fit: at a point, or with a
// numerical error that the other way to the maximum may still make good.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/maximum_route.h"
#include "minimiser/minimize_no_diff.h"

namespace quillon {

struct MinimiserEnd {
    std::optional<RealVector> point;        // where it ended; empty when it raised an error
    std::optional<Sentence> failure;        // what that error tells
    std::uint64_t evaluations = 0;          // objective evaluations (0 when it raised an error)
    MinimiserCut cut = MinimiserCut::None;  // where it was cut short: the point is the best it evaluated
};

// Runs `minimise` on a copy of start. A floating-point fault or the fatal
// stop of the decomposition is caught and described; anything else (the
// user's abort, a range error) passes to the caller.
MinimiserEnd MinimizeOrFail(const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& start);

struct FitToMaximum {
    ReachedMaximum reached;
    std::uint64_t evaluations = 0;  // of the minimiser (0 on the direct way or where it failed)
};

// One fit the way asked for: the minimiser (`minimise` from
// minimiserStart) and ReachMaximum; or, without the minimiser,
// ReachMaximumDirectly. Both search from otherStart, then from
// minimiserStart where the first search reaches no maximum. Where the
// minimiser failed and no maximum exists, the estimates are where the
// search stopped.
//
// The minimiser is not asked to chase a maximum that the counts already
// rule out by separated rates (facts.separated): that fit takes the direct
// way. Where the minimiser used up the evaluations its
// tolerances allow, it counts as failed and the searches finish the fit;
// where the user stopped it, the fit goes on from the point it had reached
// and says so.
FitToMaximum FitByWay(FitWay way, const BinormalObjective& objective,
                      const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& minimiserStart,
                      const RealVector& otherStart, const TableFacts& facts);

}  // namespace quillon
