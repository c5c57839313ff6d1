#include "analysis/maximum/maximum_route.h"

#include <algorithm>
#include <cstddef>

#include "analysis/maximum/trust_region_search.h"
#include "analysis/maximum/way_end.h"

namespace quillon {

namespace {

// Why the minimiser's point was not the maximum, where it polished to a
// lower one.
constexpr SentencePattern kLowerMaximumReason = QUILLON_SENTENCE("Account", "its point is a lower local maximum");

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

// The trust-region search from start and the polish of its end point.
WayEnd SearchFrom(const BinormalObjective& objective, const RealVector& start) {
    if (LocationRunsOff(objective)) {
        // The start, polished as the minimiser's point would be.
        return {PolishMaximum(objective, objective.atLimits(start)), MaximumKind::Separation, EstimatesFrom::Search};
    }
    const SearchResult search = TrustRegionSearch(objective, objective.atLimits(start));
    PolishResult other = PolishMaximum(objective, search.x);
    const bool ranOff = search.end == SearchEnd::SigmaRunsOff || search.end == SearchEnd::CriteriaRunOff;
    if (other.polished() && !ranOff) return MaximumEnd(objective, std::move(other), false, FitWay::Direct);
    const MaximumKind kind = KindOfEnd(search, other);
    return {std::move(other), kind, EstimatesFrom::Search};
}

// The searches from each start in turn, until one reaches a maximum; a
// maximum from a later start counts only where it is higher than the
// earlier ends (a search that runs off towards a higher likelihood says
// there is no maximum).
WayEnd SearchesFrom(const BinormalObjective& objective, const std::vector<RealVector>& starts) {
    WayEnd best = SearchFrom(objective, starts.front());
    for (std::size_t k = 1; k < starts.size() && !IsMaximum(best.kind); ++k) {
        // The search is deterministic: a start tried already ends as it did.
        if (std::find(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(k), starts[k]) !=
            starts.begin() + static_cast<std::ptrdiff_t>(k)) {
            continue;
        }
        WayEnd next = SearchFrom(objective, starts[k]);
        // Where no estimate is finite, every start only stands for the limit:
        // the highest of them is the least arbitrary point.
        const bool counts = IsMaximum(next.kind) || LocationRunsOff(objective);
        if (counts && next.polish.value < best.polish.value) best = std::move(next);
    }
    return best;
}

}  // namespace

bool LocationRunsOff(const BinormalObjective& objective) {
    constexpr int kMu = 1;  // mu_s's index in every binormal model's vector
    const std::vector<int> unbounded = objective.unboundedParameters();
    return std::find(unbounded.begin(), unbounded.end(), kMu) != unbounded.end();
}

// The searches run even where the minimiser's point polishes to a maximum:
// the likelihood may have a higher one elsewhere (a maximum inside beside
// one on sigma_s's floor), and the direct way takes the same searches, so
// both ways weigh the same points.
ReachedMaximum ReachMaximum(const BinormalObjective& objective, const std::optional<RealVector>& minimiserPoint,
                            const std::optional<Sentence>& minimiserFailure, const std::vector<RealVector>& searchStarts,
                            const TableFacts& facts) {
    std::optional<PolishResult> fromMinimiser;
    if (minimiserPoint) fromMinimiser = PolishMaximum(objective, objective.atLimits(*minimiserPoint));
    const bool minimiserReached = fromMinimiser && fromMinimiser->polished() && !LocationRunsOff(objective);
    WayEnd searched = SearchesFrom(objective, searchStarts);
    searched.way = FitWay::Minimiser;
    searched.otherWay = true;
    if (minimiserReached) {
        WayEnd minimisers = MaximumEnd(objective, std::move(*fromMinimiser), false, FitWay::Minimiser);
        if (!IsMaximum(searched.kind) || !LowerBeyondRounding(searched.polish.value, minimisers.polish.value)) {
            return SettleAccount(objective, std::move(minimisers), minimiserFailure, facts);
        }
        return SettleAccount(objective, std::move(searched), Said(kLowerMaximumReason), facts);
    }
    if (!IsMaximum(searched.kind) && fromMinimiser) {
        // No maximum: the estimates stay the minimiser's point.
        searched = {std::move(*fromMinimiser), searched.kind, EstimatesFrom::Minimiser};
    }
    return SettleAccount(objective, std::move(searched), minimiserFailure, facts);
}

ReachedMaximum ReachMaximumDirectly(const BinormalObjective& objective, const std::vector<RealVector>& starts,
                                    const TableFacts& facts) {
    WayEnd searched = SearchesFrom(objective, starts);
    searched.way = FitWay::Direct;
    return SettleAccount(objective, std::move(searched), std::nullopt, facts);
}

}  // namespace quillon
