#pragma once
// From the minimiser's point (or its failure) to the maximum of a binormal
// model's likelihood, and a plain account of what was found.
//
// The minimiser's point is polished first, exactly as it always was; only
// where it raised a numerical error, or the polish cannot converge from it,
// does the trust-region search take the other way from a start of its own.
// Criteria that the data send to ±∞ (a row with no YES, or no NO, answers at
// all) are set to that limit first, so the other estimates are the maximum
// of the likelihood with them there.

#include <optional>
#include <string>
#include <vector>

#include "analysis/maximum/newton_polish.h"

namespace quillon {

// What the likelihood of one model does on one table.
enum class MaximumKind {
    Interior,        // a maximum inside the parameter space
    SigmaAtFloor,    // a maximum with sigma_s on its floor 0.001
    Ridge,           // a flat ridge of maxima: the estimates are one point of it
    SigmaUnbounded,  // no maximum: the likelihood keeps rising as sigma_s grows
    Separation,      // no maximum: mu_s runs off with criteria (or every trial of a kind got one answer)
};

// Whether the fit ends at a maximum of the likelihood (inside, or on sigma_s's floor).
inline bool IsMaximum(MaximumKind kind) { return kind == MaximumKind::Interior || kind == MaximumKind::SigmaAtFloor; }

// Why a ridge is flat, as the caller knows it from the table.
enum class RidgeReason {
    MoreParameters,  // more parameters than the rates determine (such as one row, unequal variance)
    IdenticalRows,   // every row has the same rates: one point, and a line through it
    FlatDirection,   // some other combination of the parameters is not determined
};

// What the caller knows of the table, for the account of the fit.
struct TableFacts {
    // Why some parameters have no finite estimate, from the zero cells (one
    // sentence or more); empty when every parameter has one.
    std::optional<Sentence> runawayNote;
    RidgeReason ridgeReason = RidgeReason::FlatDirection;
    // Whether the counts leave the likelihood without a maximum because mu_s
    // runs off: once the rows whose criteria go to their limits are taken
    // out, every other row has its zero cell on the side that a runaway mu_s
    // fits exactly (no false alarms or no misses, or the mirror), so the
    // likelihood rises to the saturated model's and no point reaches it.
    bool separated = false;
    // Those rows, for the sentence ("rows 2 and 5"); empty where the zero
    // cells say it already (every trial of a kind got one answer) or the
    // table does not name its rows.
    std::optional<Sentence> separatedRows;
    // The objective's infimum (the likelihood's supremum) as sigma_s grows
    // without bound, where the table gives it; empty where it does not or
    // sigma_s is fixed.
    std::optional<Real> sigmaGrowthInfimum;
    // A point on the way to that infimum, within 1e-6 of it relative, where
    // the table gives one: the estimates where sigma_s grows without bound
    // and the way ended further from the infimum.
    std::optional<RealVector> sigmaGrowthPoint;
    // A point on the way to the likelihood's supremum as mu_s runs off (with
    // every estimate, where none is finite), where the table gives one: the
    // estimates of a separated fit whose way ended further from it.
    std::optional<RealVector> separationPoint;
    // Where the search for the best point with sigma_s on its floor starts;
    // empty where the table gives none or sigma_s is fixed.
    std::optional<RealVector> floorStart;
    // Where the other way starts, in words: "from the rows' deviates".
    Sentence otherStartName;
};

struct ReachedMaximum {
    // The estimates and how the last polish went. Its notes hold the
    // account for the user.
    PolishResult polish;
    MaximumKind kind = MaximumKind::Interior;
    bool otherWay = false;  // the trust-region search reached it, not the minimiser
};

// How a fit reaches its maximum.
enum class FitWay {
    Minimiser,  // the derivative-free minimiser, then ReachMaximum
    Direct,     // ReachMaximumDirectly from a closed-form start: the same maximum, far fewer evaluations
};

// Both ways end in one account: the point a way reached is compared with
// the boundary of the parameter space (the best point with sigma_s on its
// floor, the supremum as sigma_s grows, mu_s running off), and the fit is
// the class with the highest likelihood: the maximum the way reached only
// where no boundary is higher.
//
// minimiserPoint: the minimiser's end point, or empty where it raised
// minimiserFailure (its message). searchStarts: where the trust-region
// searches of ReachMaximumDirectly start; they run here too, and their
// maximum counts where it is higher than the minimiser's.
ReachedMaximum ReachMaximum(const BinormalObjective& objective, const std::optional<RealVector>& minimiserPoint,
                            const std::optional<Sentence>& minimiserFailure, const std::vector<RealVector>& searchStarts,
                            const TableFacts& facts);

// Without the minimiser: the trust-region search from each start in turn,
// then the polish, until one reaches a maximum. Where the likelihood has a
// maximum this is the one ReachMaximum finds; a maximum from a later start
// counts only where its likelihood is above the earlier ends' (a search that
// runs off towards a higher likelihood says there is no maximum). Where there
// is none, the estimates are where the first search stopped and the account
// says so (there is no minimiser's point to keep).
ReachedMaximum ReachMaximumDirectly(const BinormalObjective& objective, const std::vector<RealVector>& starts,
                                    const TableFacts& facts);

}  // namespace quillon
