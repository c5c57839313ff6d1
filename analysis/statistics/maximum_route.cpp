#include "analysis/statistics/maximum_route.h"

#include <algorithm>
#include <cstddef>

#include "analysis/statistics/trust_region_search.h"
#include "analysis/statistics/way_end.h"

namespace quillon {

namespace {

// Index of mu_s in every binormal model's vector.
constexpr int kMu = 1;

// A maximum reached: interior or on sigma_s's floor.
WayEnd MaximumEnd(const BinormalObjective& objective, PolishResult polish, bool otherWay, FitWay way) {
    const MaximumKind kind = objective.sigmaAtFloor(polish.x) ? MaximumKind::SigmaAtFloor : MaximumKind::Interior;
    return {std::move(polish), kind, EstimatesFrom::Maximum, otherWay, way};
}

// What the search and the polish after it found, where no maximum was
// reached; the account compares it with the boundary.
MaximumKind KindOfEnd(const SearchResult& search, const PolishResult& polish) {
    if (search.end == SearchEnd::SigmaRunsOff) return MaximumKind::SigmaUnbounded;
    if (search.end == SearchEnd::CriteriaRunOff) return MaximumKind::Separation;
    if (polish.outcome == PolishOutcome::NoMaximum) return MaximumKind::SigmaUnbounded;
    return MaximumKind::Ridge;
}

// Every trial of one kind got the same answer: mu_s has no finite value,
// whatever the search would do with the rest.
bool LocationRunsOff(const BinormalObjective& objective) {
    const std::vector<int> unbounded = objective.unboundedParameters();
    return std::find(unbounded.begin(), unbounded.end(), kMu) != unbounded.end();
}

// The trust-region search from start and the polish of its end point: the
// other way after the minimiser, or the only way. Where no maximum is
// reached, the estimates are the minimiser's point where it had one, else
// the search's end.
WayEnd SearchFrom(const BinormalObjective& objective, const RealVector& start,
                  std::optional<PolishResult> fromMinimiser, FitWay way) {
    const bool afterMinimiser = way == FitWay::Minimiser;
    if (LocationRunsOff(objective)) {
        // The start, polished as the minimiser's point would be.
        if (fromMinimiser) return {std::move(*fromMinimiser), MaximumKind::Separation, EstimatesFrom::Minimiser};
        return {PolishMaximum(objective, objective.atLimits(start)), MaximumKind::Separation, EstimatesFrom::Search,
                afterMinimiser, way};
    }
    const SearchResult search = TrustRegionSearch(objective, objective.atLimits(start));
    PolishResult other = PolishMaximum(objective, search.x);
    const bool ranOff = search.end == SearchEnd::SigmaRunsOff || search.end == SearchEnd::CriteriaRunOff;
    if (other.polished() && !ranOff) return MaximumEnd(objective, std::move(other), afterMinimiser, way);
    const MaximumKind kind = KindOfEnd(search, other);
    if (fromMinimiser) return {std::move(*fromMinimiser), kind, EstimatesFrom::Minimiser};
    return {std::move(other), kind, EstimatesFrom::Search, afterMinimiser, way};
}

}  // namespace

ReachedMaximum ReachMaximum(const BinormalObjective& objective, const std::optional<RealVector>& minimiserPoint,
                            const std::string& minimiserFailure, const RealVector& otherStart,
                            const TableFacts& facts) {
    std::optional<PolishResult> fromMinimiser;
    if (minimiserPoint) {
        fromMinimiser = PolishMaximum(objective, objective.atLimits(*minimiserPoint));
        if (fromMinimiser->polished() && !LocationRunsOff(objective)) {
            return SettleAccount(objective, MaximumEnd(objective, std::move(*fromMinimiser), false, FitWay::Minimiser),
                                 minimiserFailure, facts);
        }
    }
    return SettleAccount(objective, SearchFrom(objective, otherStart, std::move(fromMinimiser), FitWay::Minimiser),
                         minimiserFailure, facts);
}

ReachedMaximum ReachMaximumDirectly(const BinormalObjective& objective, const std::vector<RealVector>& starts,
                                    const TableFacts& facts) {
    WayEnd best = SearchFrom(objective, starts.front(), std::nullopt, FitWay::Direct);
    for (std::size_t k = 1; k < starts.size() && !IsMaximum(best.kind); ++k) {
        // The search is deterministic: a start tried already ends as it did.
        if (std::find(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(k), starts[k]) !=
            starts.begin() + static_cast<std::ptrdiff_t>(k)) {
            continue;
        }
        WayEnd next = SearchFrom(objective, starts[k], std::nullopt, FitWay::Direct);
        if (IsMaximum(next.kind) && next.polish.value < best.polish.value) best = std::move(next);
    }
    return SettleAccount(objective, std::move(best), "", facts);
}

}  // namespace quillon
