#pragma once
// How the derivative-free minimiser ended a fit: at a point, or with a
// numerical error that the other way to the maximum may still make good.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/statistics/maximum_route.h"
#include "analysis/statistics/yes_no_objective.h"
#include "minimiser/minimize_no_diff.h"

namespace quillon {

struct MinimiserEnd {
    std::optional<RealVector> point;  // where it ended; empty when it raised an error
    std::string failure;              // that error's message
    bool fatal = false;               // the error was the decomposition's fatal stop
    std::uint64_t evaluations = 0;    // objective evaluations (0 when it raised an error)

    // Raises the minimiser's error again, for a fit of `variant` that ends
    // without estimates: its message, then on a second line the sentences
    // that say why, led by the model's name.
    [[noreturn]] void Rethrow(BinormalVariant variant, const std::vector<std::string>& sentences) const;
};

// Runs `minimise` on a copy of start. A floating-point fault or the fatal
// stop of the decomposition is caught and described; anything else (the
// user's abort, a range error) passes to the caller.
MinimiserEnd MinimizeOrFail(const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& start);

struct FitToMaximum {
    ReachedMaximum reached;         // always with estimates
    std::uint64_t evaluations = 0;  // of the minimiser (0 on the direct way or where it failed)
};

// One fit of `variant` the way asked for: the minimiser (`minimise` from
// minimiserStart) and ReachMaximum, with otherStart for the search where
// needed; or, without the minimiser, ReachMaximumDirectly from otherStart,
// then from minimiserStart. A fit that ends without estimates raises the
// minimiser's error again (MinimiserEnd::Rethrow).
FitToMaximum FitByWay(FitWay way, const BinormalObjective& objective, BinormalVariant variant,
                      const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& minimiserStart,
                      const RealVector& otherStart, const TableFacts& facts);

}  // namespace quillon
