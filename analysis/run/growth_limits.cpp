/*
 * Swaps a fit's point estimates for their limits where sigma_s grows without bound, and leaves
 * other fits as they are. ShowLimits takes mu_s, sigma_s and the criteria from ShownEstimates, so
 * the statistics and the reported estimates agree.
 */
#include "analysis/run/growth_limits.h"

#include <cmath>
#include <limits>

#include "model/normal.h"

namespace quillon {

namespace {

constexpr Real kInfinity = std::numeric_limits<Real>::infinity();

}  // namespace

FitEstimates ShownEstimates(const FitOutcome& fit) {
    if (!fit.limits) return fit;
    // mu_s = sigma_s·a runs off on a's side.
    return {std::copysign(kInfinity, fit.limits->intercept), kInfinity, fit.limits->criteria};
}

void ShowLimits(const FitOutcome& fit, ModelStatistics& statistics) {
    if (!fit.limits) return;
    const FitEstimates shown = ShownEstimates(fit);
    const Real a = fit.limits->intercept;
    statistics.muS.value = shown.muS;
    statistics.sigmaS.value = shown.sigmaS;
    // Stops at the shorter list; a criterion without a limit keeps the value it had.
    for (std::size_t i = 0; i < statistics.lambda.size() && i < shown.lambda.size(); ++i) {
        statistics.lambda[i].value = shown.lambda[i];
    }
    statistics.a.value = a;
    statistics.b.value = 0.0L;
    statistics.dA.value = std::sqrt(2.0L) * a;
    statistics.az.value = NormalCdf(a);
}

}  // namespace quillon
