#pragma once
// One maximum-likelihood fit of a rating table: the start vector, the
// minimisation with the conditions fit's tolerances, and the Newton polish
// to the exact maximum.

#include <cstdint>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/maximum_route.h"
#include "analysis/maximum/newton_polish.h"
#include "analysis/plot/fit_report.h"
#include "analysis/rating/rating_table.h"
#include "analysis/run/analysis_run.h"
#include "toolkit/real_types.h"

namespace quillon {

// The estimates (muS, sigmaS, and per table row its criterion, ±∞ where it
// was merged away with an empty end category) and how the fit reached them.
struct RatingModelFit : FitEstimates {
    Real negLogLik = 0.0L;       // the objective at the estimates
    std::uint64_t evaluations = 0;  // objective evaluations of the minimisation (0 where it failed)
    // The polish of the minimiser's point; its x holds one criterion per
    // distinct row (RatingTable::criterionOfRow), not one per table row.
    PolishResult polish;
    // What the likelihood does on this table, and whether the trust-region
    // search reached the maximum where the minimiser did not.
    MaximumKind kind = MaximumKind::Interior;
    bool otherWay = false;

    bool polished() const { return polish.polished(); }
};

// The start point: mu_s = 1 and t = 1 (free sigma_s only), as in the
// conditions fit. The criteria cannot all start at one value, which would
// leave the inner categories no probability; each starts at
// 0.5 + Φ⁻¹(q), q the share of all trials (Noise and Signal together) rated
// below it, taken as (count + 1/2)/(total + 1) so that it is never 0 or 1.
// With mu_s = 1 the pooled trials spread roughly around 0.5, so this is near
// the criteria's estimates; q rises strictly with the rank, so the start is
// ordered; and a share of one half starts at the conditions fit's 0.5.
// Raises TooManyCriteriaError when the vector cannot hold the criteria.
RealVector RatingStartVector(const RatingTable& table, BinormalVariant variant);

// Minimises the variant's negative log-likelihood from `start` with
// MinimizeNoDiff (FitTolerances; the
// host and seed of `settings`, a quiet host if none), then polishes the
// point; where the minimiser fails, the trust-region search takes the other
// way from `start` (ReachMaximum). A table without a maximum keeps the
// minimiser's point; where the minimiser failed too, its error is raised
// again with a second line saying why.
RatingModelFit FitRatingModel(const RatingTable& table, BinormalVariant variant, const RealVector& start,
                              const FitSettings& settings);

}  // namespace quillon
