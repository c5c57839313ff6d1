#pragma once
// Where one way to the maximum ended, before the account compares it with
// the boundary of the parameter space and puts it in words.

#include <string>

#include "analysis/maximum/maximum_route.h"

namespace quillon {

// Which point a fit's estimates are.
enum class EstimatesFrom {
    Maximum,       // the maximum the way reached (interior or on sigma_s's floor)
    Minimiser,     // the minimiser's point: the way found no maximum
    Search,        // the trust-region search's end point (polished where it could be)
    LowerMaximum,  // a maximum the way reached, below the likelihood's supremum at the boundary
    OnTheWay,      // a point on the way to the supremum as sigma_s grows, from the counts
};

struct WayEnd {
    PolishResult polish;  // the estimates, notes still empty
    MaximumKind kind = MaximumKind::Interior;
    EstimatesFrom from = EstimatesFrom::Maximum;
    bool otherWay = false;  // the trust-region search reached it after the minimiser
    FitWay way = FitWay::Minimiser;
};

// Every trial of one kind got the same answer: mu_s has no finite value,
// whatever the rest of the table does, and the zero cells' note says why.
bool LocationRunsOff(const BinormalObjective& objective);

// Whether an objective value lies below reference by more than the margin
// within which two ends count as equally high (rounding, and likelihoods
// flat to rounding).
bool LowerBeyondRounding(Real value, Real reference);

// The account both ways end in: end compared with the boundary that facts
// describe, then the sentences. minimiserFailure: the minimiser's error
// sentence, empty where it ran to its end or did not run.
ReachedMaximum SettleAccount(const BinormalObjective& objective, WayEnd end,
                             const std::optional<Sentence>& minimiserFailure, const TableFacts& facts);

}  // namespace quillon
