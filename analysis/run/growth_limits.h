#pragma once
// What a fit shows where sigma_s grows without bound: the estimates' limits
// on the way to the likelihood's supremum (mu_s and sigma_s at ∞, the
// line's intercept a = mu_s/sigma_s, b = 0, d_a = √2·a, Az = Φ(a), each
// criterion at its own limit) rather than one point on that way, whose
// sigma_s of 1e9 says nothing. The fit keeps the point for its line and its
// likelihood.

#include "analysis/run/model_fit.h"
#include "analysis/statistics/model_statistics.h"

namespace quillon {

// The fit's estimates as its report shows them: its limits where it has
// them, its point's estimates elsewhere.
FitEstimates ShownEstimates(const FitOutcome& fit);

// The fit's statistics with their estimates at the fit's limits, where it
// has them (no standard error or interval is estimable there).
void ShowLimits(const FitOutcome& fit, ModelStatistics& statistics);

}  // namespace quillon
