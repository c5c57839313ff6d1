#include "analysis/statistics/maximum_route.h"

#include <algorithm>

#include "analysis/statistics/trust_region_search.h"

namespace quillon {

namespace {

// Index of mu_s in every binormal model's vector.
constexpr int kMu = 1;

// How the sentence of a fit without a unique maximum ends: which point the
// estimates are.
std::string EstimatesTail(bool fromMinimiser) {
    return fromMinimiser ? "; the estimates are the minimiser's point." : "; the estimates are one point of it.";
}

std::string RidgeSentence(RidgeReason reason, bool fromMinimiser) {
    switch (reason) {
        case RidgeReason::MoreParameters:
            if (fromMinimiser) return PolishMessage(PolishOutcome::NotIdentifiable);
            return "The model is not identifiable from this table (more parameters than the rates determine): "
                   "the likelihood is flat along a ridge of maxima" + EstimatesTail(false);
        case RidgeReason::IdenticalRows:
            return "The model is not identifiable from this table: every row has the same rates, so every line "
                   "through their one point fits as well (a ridge of maxima)" + EstimatesTail(fromMinimiser);
        case RidgeReason::FlatDirection:
            break;
    }
    return "The model is not identifiable from this table: the likelihood is flat along a ridge of maxima" +
           EstimatesTail(fromMinimiser);
}

// How the sentence of a fit without a maximum ends: the minimiser's point
// is the estimate where it had one.
std::string NoMaximumTail(bool hasEstimates) {
    return hasEstimates ? "; the estimates are the minimiser's point." : ".";
}

std::string SigmaUnboundedSentence(bool hasEstimates) {
    return "The likelihood has no maximum (sigma_s grows without bound)" + NoMaximumTail(hasEstimates);
}

std::string SeparationSentence(const std::string& rows, bool hasEstimates) {
    const std::string what = rows.empty() ? "" : " to fit the zero cells of " + rows + " exactly";
    return "The likelihood has no maximum: mu_s runs off" + what + " (the rates are separated)" +
           NoMaximumTail(hasEstimates);
}

std::string OtherWaySentence(const std::string& minimiserFailure, const TableFacts& facts) {
    const std::string why = minimiserFailure.empty() ? "its point is not a maximum" : minimiserFailure;
    return "The minimiser did not reach the maximum (" + why + "); it was reached by trust-region Newton steps " +
           facts.otherStartName + ".";
}

void AddNote(PolishResult& polish, const std::string& sentence) {
    if (!sentence.empty()) polish.notes.push_back(sentence);
}

// A maximum reached: interior or on sigma_s's floor.
ReachedMaximum Reached(const BinormalObjective& objective, PolishResult polish, bool otherWay,
                       const std::string& minimiserFailure, const TableFacts& facts) {
    ReachedMaximum reached;
    reached.otherWay = otherWay;
    reached.kind = objective.sigmaAtFloor(polish.x) ? MaximumKind::SigmaAtFloor : MaximumKind::Interior;
    AddNote(polish, facts.runawayNote);
    if (reached.kind == MaximumKind::SigmaAtFloor) {
        AddNote(polish, "sigma_s falls to its floor 0.001: the maximum lies on the edge of its range.");
    }
    if (otherWay) AddNote(polish, OtherWaySentence(minimiserFailure, facts));
    reached.polish = std::move(polish);
    return reached;
}

// No maximum, or no unique one: the estimates are the minimiser's point
// where it had one, one point of a ridge where the search found it, and
// none otherwise.
ReachedMaximum NotReached(MaximumKind kind, std::optional<PolishResult> fromMinimiser, const PolishResult& other,
                          const SearchResult& search, const TableFacts& facts, bool zeroCellsSayWhy = false) {
    ReachedMaximum reached;
    reached.kind = kind;
    const bool fromMinimiserPoint = fromMinimiser.has_value();
    if (fromMinimiser) {
        reached.polish = std::move(*fromMinimiser);
    } else {
        reached.polish = other;
        reached.hasEstimates = kind == MaximumKind::Ridge;
        reached.otherWay = reached.hasEstimates;
    }
    PolishResult& polish = reached.polish;
    AddNote(polish, facts.runawayNote);
    switch (kind) {
        case MaximumKind::Ridge:
            AddNote(polish, RidgeSentence(facts.ridgeReason, fromMinimiserPoint));
            break;
        case MaximumKind::SigmaUnbounded:
            AddNote(polish, SigmaUnboundedSentence(reached.hasEstimates));
            break;
        case MaximumKind::Separation:
            if (!zeroCellsSayWhy) {
                AddNote(polish, SeparationSentence(facts.separatedRows(search.x), reached.hasEstimates));
            }
            break;
        default:
            break;
    }
    return reached;
}

// What the search and the polish after it found, where no maximum was
// reached. A search that stops where the likelihood is flat to rounding is
// on a ridge, unless the table gives the flatness no reason of its own and
// the point fits zero cells with vanishing probabilities: then the search
// is running off towards them, only too slowly to pass the runaway bounds.
MaximumKind KindOfEnd(const SearchResult& search, const PolishResult& polish, const TableFacts& facts) {
    if (search.end == SearchEnd::SigmaRunsOff) return MaximumKind::SigmaUnbounded;
    if (search.end == SearchEnd::CriteriaRunOff) return MaximumKind::Separation;
    if (polish.outcome == PolishOutcome::NoMaximum) return MaximumKind::SigmaUnbounded;
    const bool reasonless = facts.ridgeReason == RidgeReason::FlatDirection;
    return reasonless && !facts.separatedRows(search.x).empty() ? MaximumKind::Separation : MaximumKind::Ridge;
}

}  // namespace

ReachedMaximum ReachMaximum(const BinormalObjective& objective, const std::optional<RealVector>& minimiserPoint,
                            const std::string& minimiserFailure, const RealVector& otherStart,
                            const TableFacts& facts) {
    const std::vector<int> unbounded = objective.unboundedParameters();
    // Every trial of one kind got the same answer: mu_s has no finite value,
    // whatever the search would do with the rest.
    const bool locationRunsOff = std::find(unbounded.begin(), unbounded.end(), kMu) != unbounded.end();
    std::optional<PolishResult> fromMinimiser;
    if (minimiserPoint) {
        fromMinimiser = PolishMaximum(objective, objective.atLimits(*minimiserPoint));
        if (fromMinimiser->polished() && !locationRunsOff) {
            return Reached(objective, std::move(*fromMinimiser), false, minimiserFailure, facts);
        }
    }
    if (locationRunsOff) {
        PolishResult nothing;
        nothing.x = otherStart;
        return NotReached(MaximumKind::Separation, std::move(fromMinimiser), nothing, {}, facts, true);
    }
    const SearchResult search = TrustRegionSearch(objective, objective.atLimits(otherStart));
    PolishResult other = PolishMaximum(objective, search.x);
    const bool ranOff = search.end == SearchEnd::SigmaRunsOff || search.end == SearchEnd::CriteriaRunOff;
    if (other.polished() && !ranOff) return Reached(objective, std::move(other), true, minimiserFailure, facts);
    return NotReached(KindOfEnd(search, other, facts), std::move(fromMinimiser), other, search, facts);
}

}  // namespace quillon
