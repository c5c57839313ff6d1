#include "analysis/statistics/maximum_route.h"

#include <algorithm>
#include <cstddef>

#include "analysis/statistics/trust_region_search.h"

namespace quillon {

namespace {

// Index of mu_s in every binormal model's vector.
constexpr int kMu = 1;

// Where the estimates of a fit without a unique maximum come from.
enum class EstimatesFrom {
    Minimiser,  // the minimiser's point
    Search,     // the trust-region search's end point (polished where it could be)
    Nowhere,    // no estimates: the minimiser failed and the search found no maximum
};

// How the sentence of a fit without a unique maximum ends: which point the
// estimates are.
std::string EstimatesTail(EstimatesFrom from) {
    return from == EstimatesFrom::Minimiser ? "; the estimates are the minimiser's point."
                                            : "; the estimates are one point of it.";
}

std::string RidgeSentence(RidgeReason reason, EstimatesFrom from) {
    switch (reason) {
        case RidgeReason::MoreParameters:
            if (from == EstimatesFrom::Minimiser) return PolishMessage(PolishOutcome::NotIdentifiable);
            return "The model is not identifiable from this table (more parameters than the rates determine): "
                   "the likelihood is flat along a ridge of maxima" +
                   EstimatesTail(from);
        case RidgeReason::IdenticalRows:
            return "The model is not identifiable from this table: every row has the same rates, so every line "
                   "through their one point fits as well (a ridge of maxima)" +
                   EstimatesTail(from);
        case RidgeReason::FlatDirection: break;
    }
    return "The model is not identifiable from this table: the likelihood is flat along a ridge of maxima" +
           EstimatesTail(from);
}

// How the sentence of a fit without a maximum ends: which point, if any,
// the estimates are.
std::string NoMaximumTail(EstimatesFrom from) {
    switch (from) {
        case EstimatesFrom::Minimiser: return "; the estimates are the minimiser's point.";
        case EstimatesFrom::Search: return "; the estimates are where the search stopped.";
        case EstimatesFrom::Nowhere: break;
    }
    return ".";
}

std::string SigmaUnboundedSentence(EstimatesFrom from) {
    return "The likelihood has no maximum (sigma_s grows without bound)" + NoMaximumTail(from);
}

std::string SeparationSentence(const std::string& rows, EstimatesFrom from) {
    const std::string what = rows.empty() ? "" : " to fit the zero cells of " + rows + " exactly";
    return "The likelihood has no maximum: mu_s runs off" + what + " (the rates are separated)" + NoMaximumTail(from);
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
// where it had one; one point of a ridge where the search found it, or
// wherever the search stopped on the direct way; none otherwise.
ReachedMaximum NotReached(MaximumKind kind, std::optional<PolishResult> fromMinimiser, const PolishResult& other,
                          const SearchResult& search, const TableFacts& facts, FitWay way,
                          bool zeroCellsSayWhy = false) {
    ReachedMaximum reached;
    reached.kind = kind;
    const EstimatesFrom from = fromMinimiser                                         ? EstimatesFrom::Minimiser
                               : way == FitWay::Direct || kind == MaximumKind::Ridge ? EstimatesFrom::Search
                                                                                     : EstimatesFrom::Nowhere;
    reached.polish = fromMinimiser ? std::move(*fromMinimiser) : other;
    reached.hasEstimates = from != EstimatesFrom::Nowhere;
    reached.otherWay = way == FitWay::Minimiser && from == EstimatesFrom::Search;
    PolishResult& polish = reached.polish;
    AddNote(polish, facts.runawayNote);
    switch (kind) {
        case MaximumKind::Ridge: AddNote(polish, RidgeSentence(facts.ridgeReason, from)); break;
        case MaximumKind::SigmaUnbounded: AddNote(polish, SigmaUnboundedSentence(from)); break;
        case MaximumKind::Separation:
            if (!zeroCellsSayWhy) AddNote(polish, SeparationSentence(facts.separatedRows(search.x), from));
            break;
        default: break;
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

bool IsMaximum(MaximumKind kind) { return kind == MaximumKind::Interior || kind == MaximumKind::SigmaAtFloor; }

// Every trial of one kind got the same answer: mu_s has no finite value,
// whatever the search would do with the rest.
bool LocationRunsOff(const BinormalObjective& objective) {
    const std::vector<int> unbounded = objective.unboundedParameters();
    return std::find(unbounded.begin(), unbounded.end(), kMu) != unbounded.end();
}

// The trust-region search from start and the polish of its end point: the
// other way after the minimiser, or the only way.
ReachedMaximum SearchFrom(const BinormalObjective& objective, const RealVector& start,
                          std::optional<PolishResult> fromMinimiser, const std::string& minimiserFailure,
                          const TableFacts& facts, FitWay way) {
    if (LocationRunsOff(objective)) {
        // On the direct way the start, polished as the minimiser's point would
        // be, gives the estimates.
        PolishResult fromStart;
        fromStart.x = objective.atLimits(start);
        if (way == FitWay::Direct) fromStart = PolishMaximum(objective, fromStart.x);
        return NotReached(MaximumKind::Separation, std::move(fromMinimiser), fromStart, {}, facts, way, true);
    }
    const SearchResult search = TrustRegionSearch(objective, objective.atLimits(start));
    PolishResult other = PolishMaximum(objective, search.x);
    const bool ranOff = search.end == SearchEnd::SigmaRunsOff || search.end == SearchEnd::CriteriaRunOff;
    if (other.polished() && !ranOff) {
        return Reached(objective, std::move(other), way == FitWay::Minimiser, minimiserFailure, facts);
    }
    return NotReached(KindOfEnd(search, other, facts), std::move(fromMinimiser), other, search, facts, way);
}

}  // namespace

ReachedMaximum ReachMaximum(const BinormalObjective& objective, const std::optional<RealVector>& minimiserPoint,
                            const std::string& minimiserFailure, const RealVector& otherStart,
                            const TableFacts& facts) {
    std::optional<PolishResult> fromMinimiser;
    if (minimiserPoint) {
        fromMinimiser = PolishMaximum(objective, objective.atLimits(*minimiserPoint));
        if (fromMinimiser->polished() && !LocationRunsOff(objective)) {
            return Reached(objective, std::move(*fromMinimiser), false, minimiserFailure, facts);
        }
    }
    return SearchFrom(objective, otherStart, std::move(fromMinimiser), minimiserFailure, facts, FitWay::Minimiser);
}

ReachedMaximum ReachMaximumDirectly(const BinormalObjective& objective, const std::vector<RealVector>& starts,
                                    const TableFacts& facts) {
    ReachedMaximum best = SearchFrom(objective, starts.front(), std::nullopt, "", facts, FitWay::Direct);
    for (std::size_t k = 1; k < starts.size() && !IsMaximum(best.kind); ++k) {
        // The search is deterministic: a start tried already ends as it did.
        if (std::find(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(k), starts[k]) !=
            starts.begin() + static_cast<std::ptrdiff_t>(k)) {
            continue;
        }
        ReachedMaximum next = SearchFrom(objective, starts[k], std::nullopt, "", facts, FitWay::Direct);
        if (IsMaximum(next.kind) && next.polish.value < best.polish.value) best = std::move(next);
    }
    return best;
}

}  // namespace quillon
