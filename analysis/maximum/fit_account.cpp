#include <cmath>
#include <limits>
#include <optional>

#include "analysis/likelihood/profiled_objective.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/maximum/way_end.h"

namespace quillon {

namespace {

// A boundary counts as higher than the way's maximum only where its
// objective is lower by more than this, relative to the objective's size:
// far above the rounding of a polished value (about 1e-17 relative), far
// below the smallest real gap seen between a local maximum and the
// boundary (0.1 in log-likelihood).
constexpr Real kBoundaryMargin = 1e-10L;

// The best point with sigma_s on its floor, then polished with sigma_s
// free, so that it moves off the floor where the likelihood rises that way.
// On the floor the line is all but vertical, and where rows lie on both
// sides of it the likelihood is flat to rounding along mu_s: the polish,
// finding no curvature there, keeps its start, so the search takes over.
WayEnd FloorEnd(const BinormalObjective& objective, const RealVector& start) {
    const ProfiledObjective held(objective, {ProfiledQuantity::SigmaS});
    const PolishResult onFloor =
        PolishOrSearch(held, held.holding(objective.atLimits(start), BinormalObjective::sigmaFloor()));
    PolishResult freed = PolishMaximum(objective, onFloor.x);
    WayEnd end;
    // Where the likelihood is flat along the floor to rounding, the point
    // found there stands for the floor.
    end.polish = freed.polished() ? std::move(freed) : onFloor;
    end.kind = objective.sigmaAtFloor(end.polish.x) ? MaximumKind::SigmaAtFloor : MaximumKind::Interior;
    return end;
}

// The value the way's end stands for: a maximum's or a ridge's (its
// supremum, reached all along it); nothing where the likelihood still rose
// beyond the end.
Real StandingValue(const WayEnd& end) {
    const bool reachesSupremum = IsMaximum(end.kind) || end.kind == MaximumKind::Ridge;
    return reachesSupremum ? end.polish.value : std::numeric_limits<Real>::infinity();
}

// Where the likelihood has no maximum and the way ended further below the
// supremum than the table's own point on the way to it, that point stands
// for the supremum instead.
void TowardsTheSupremum(const BinormalObjective& objective, WayEnd& end, const RealVector& pointOnTheWay) {
    const RealVector onTheWay = objective.atLimits(pointOnTheWay);
    const Real value = objective.value(onTheWay);
    if (!(value < end.polish.value)) return;
    end.polish.x = onTheWay;
    end.polish.value = value;
    end.polish.outcome = PolishOutcome::NoMaximum;
    end.polish.expansion.reset();
    end.polish.hessianFactor.reset();
    end.from = EstimatesFrom::OnTheWay;
}

// The way's end against the boundary: the best point on sigma_s's floor
// and the supremum as sigma_s grows. Where a boundary is as high as the
// way's end to within the margin, the likelihood is flat to rounding from
// the end out to that boundary, still rising towards it: the boundary is
// the answer. Only a ridge that the table itself explains (more parameters
// than rates, identical rows) stays what it is, since every boundary
// reaches its height too. The floor is weighed first: a point there is a
// maximum, the growing sigma_s's supremum is not.
WayEnd AgainstTheBoundary(const BinormalObjective& objective, WayEnd end, const TableFacts& facts) {
    if (end.kind == MaximumKind::Ridge && facts.ridgeReason != RidgeReason::FlatDirection) return end;
    const std::optional<Real>& growth = facts.sigmaGrowthInfimum;
    if (facts.floorStart) {
        WayEnd floor = FloorEnd(objective, *facts.floorStart);
        // A point the way reached that lies above the floor's best already
        // rules the floor out, whether or not the likelihood rises beyond it.
        const bool floorHighest = !LowerBeyondRounding(StandingValue(end), floor.polish.value) &&
                                  !LowerBeyondRounding(end.polish.value, floor.polish.value) &&
                                  !(growth && LowerBeyondRounding(*growth, floor.polish.value));
        if (floorHighest) {
            floor.otherWay = end.otherWay;
            end = std::move(floor);
        }
    }
    const bool endOnFloor = end.kind == MaximumKind::SigmaAtFloor;
    if (growth && (endOnFloor ? LowerBeyondRounding(*growth, end.polish.value)
                              : !LowerBeyondRounding(StandingValue(end), *growth))) {
        if (end.from == EstimatesFrom::Maximum) end.from = EstimatesFrom::LowerMaximum;
        end.kind = MaximumKind::SigmaUnbounded;
    }
    if (end.kind == MaximumKind::SigmaUnbounded && facts.sigmaGrowthPoint) {
        TowardsTheSupremum(objective, end, *facts.sigmaGrowthPoint);
    }
    return end;
}

// How the sentence of a fit without a unique maximum ends: which point the
// estimates are.
Sentence RidgeTail(EstimatesFrom from) {
    return Said(from == EstimatesFrom::Minimiser
                    ? QUILLON_SENTENCE("Account", "; the estimates are the minimiser's point.")
                    : QUILLON_SENTENCE("Account", "; the estimates are one point of it."));
}

Sentence RidgeSentence(RidgeReason reason, EstimatesFrom from) {
    switch (reason) {
        case RidgeReason::MoreParameters:
            if (from == EstimatesFrom::Minimiser) return PolishMessage(PolishOutcome::NotIdentifiable);
            return Said(QUILLON_SENTENCE("Account",
                                         "The model is not identifiable from this table (more parameters than the "
                                         "rates determine): the likelihood is flat along a ridge of maxima%1"),
                        {RidgeTail(from)});
        case RidgeReason::IdenticalRows:
            return Said(QUILLON_SENTENCE("Account",
                                         "The model is not identifiable from this table: every row has the same "
                                         "rates, so every line through their one point fits as well (a ridge of "
                                         "maxima)%1"),
                        {RidgeTail(from)});
        case RidgeReason::FlatDirection: break;
    }
    return Said(QUILLON_SENTENCE("Account",
                                 "The model is not identifiable from this table: the likelihood is flat along a "
                                 "ridge of maxima%1"),
                {RidgeTail(from)});
}

// How the sentence of a fit without a maximum ends: which point the
// estimates are.
Sentence NoMaximumTail(EstimatesFrom from) {
    switch (from) {
        case EstimatesFrom::Minimiser: return RidgeTail(from);
        case EstimatesFrom::LowerMaximum:
            return Said(QUILLON_SENTENCE("Account", "; the estimates are a local maximum below that."));
        case EstimatesFrom::OnTheWay:
            return Said(QUILLON_SENTENCE("Account", "; the estimates are a point on the way to its supremum."));
        case EstimatesFrom::Maximum:
        case EstimatesFrom::Search: break;
    }
    return Said(QUILLON_SENTENCE("Account", "; the estimates are where the search stopped."));
}

Sentence SigmaUnboundedSentence(EstimatesFrom from) {
    return Said(QUILLON_SENTENCE("Account", "The likelihood has no maximum (sigma_s grows without bound)%1"),
                {NoMaximumTail(from)});
}

Sentence SeparationSentence(const std::optional<Sentence>& rows, EstimatesFrom from) {
    if (!rows) {
        return Said(QUILLON_SENTENCE("Account", "The likelihood has no maximum: mu_s runs off (the rates are "
                                                "separated)%1"),
                    {NoMaximumTail(from)});
    }
    return Said(QUILLON_SENTENCE("Account", "The likelihood has no maximum: mu_s runs off to fit the zero cells of "
                                            "%1 exactly (the rates are separated)%2"),
                {*rows, NoMaximumTail(from)});
}

Sentence OtherWaySentence(const std::optional<Sentence>& minimiserFailure, const TableFacts& facts) {
    const Sentence why = minimiserFailure ? *minimiserFailure
                                          : Said(QUILLON_SENTENCE("Account", "its point is not a maximum"));
    return Said(QUILLON_SENTENCE("Account", "The minimiser did not reach the maximum (%1); it was reached by "
                                            "trust-region Newton steps %2."),
                {why, facts.otherStartName});
}

std::vector<Sentence> Sentences(const BinormalObjective& objective, const WayEnd& end,
                                const std::optional<Sentence>& minimiserFailure, const TableFacts& facts) {
    std::vector<Sentence> notes;
    if (facts.runawayNote) notes.push_back(*facts.runawayNote);
    switch (end.kind) {
        case MaximumKind::Interior: break;
        case MaximumKind::SigmaAtFloor:
            notes.push_back(Said(QUILLON_SENTENCE(
                "Account", "sigma_s falls to its floor 0.001: the maximum lies on the edge of its range.")));
            break;
        case MaximumKind::Ridge: notes.push_back(RidgeSentence(facts.ridgeReason, end.from)); break;
        case MaximumKind::SigmaUnbounded: notes.push_back(SigmaUnboundedSentence(end.from)); break;
        case MaximumKind::Separation:
            if (!LocationRunsOff(objective)) notes.push_back(SeparationSentence(facts.separatedRows, end.from));
            break;
    }
    if (IsMaximum(end.kind) && end.otherWay) notes.push_back(OtherWaySentence(minimiserFailure, facts));
    return notes;
}

}  // namespace

bool LowerBeyondRounding(Real value, Real reference) {
    if (std::isinf(reference)) return value < reference;
    return value < reference - kBoundaryMargin * (1.0L + std::fabs(reference));
}

ReachedMaximum SettleAccount(const BinormalObjective& objective, WayEnd end,
                             const std::optional<Sentence>& minimiserFailure,
                             const TableFacts& facts) {
    if (facts.separated) {
        // No point reaches the saturated likelihood, however flat the way's end.
        if (end.from == EstimatesFrom::Maximum) {
            const bool minimisers = end.way == FitWay::Minimiser && !end.otherWay;
            end.from = minimisers ? EstimatesFrom::Minimiser : EstimatesFrom::Search;
        }
        end.kind = MaximumKind::Separation;
        if (facts.separationPoint) TowardsTheSupremum(objective, end, *facts.separationPoint);
    } else {
        end = AgainstTheBoundary(objective, std::move(end), facts);
    }
    // A point on the way to a supremum that no point reaches is no maximum,
    // however well its other parameters settled.
    const bool noMaximum = end.kind == MaximumKind::Separation || end.kind == MaximumKind::SigmaUnbounded;
    if (noMaximum && end.polish.polished()) end.polish.outcome = PolishOutcome::NoMaximum;
    std::vector<Sentence> notes = Sentences(objective, end, minimiserFailure, facts);
    ReachedMaximum reached{std::move(end.polish), end.kind, end.otherWay};
    reached.polish.notes = std::move(notes);
    return reached;
}

}  // namespace quillon
