#pragma once
// The other way to the maximum of a binormal model's likelihood, for tables
// where the derivative-free minimiser fails (its line searches run off on
// the flat plateau of the guarded logarithm, or its decomposition breaks
// down): a trust-region Newton method on the analytic derivatives.
//
// It works in the line's intercept mu_s/sigma_s, log sigma_s and the
// criteria, so that sigma_s can neither reach 0 nor overshoot into the
// plateau in one step, a likelihood that keeps rising as sigma_s grows is
// followed in steps of the order of 1 in log sigma_s, and it keeps
// every step within a radius where the quadratic model of the objective has
// proved reliable (Levenberg-Marquardt: the Hessian shifted by a multiple of
// the identity until it is positive definite and the step fits the radius).
// A trial point on the guard plateau, or where a fault is raised, is simply
// a failed step: the radius shrinks.
//
// Its end point is handed to the Newton polish, which finishes the last
// digits exactly as it does after the minimiser.

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/maximum/newton_polish.h"

namespace quillon {

enum class SearchEnd {
    Stationary,    // the gradient is at rounding level, or the steps no longer change the objective
    SigmaRunsOff,  // sigma_s passed kRunawaySigma: no maximum as sigma_s grows
    CriteriaRunOff,  // a criterion or mu_s/sigma_s passed kRunawayDeviate: the rates are separated
    Stuck,         // no step within the smallest radius lowers the objective, or too many steps
};

struct SearchResult {
    RealVector x;       // the end point, in the minimiser's parameters
    SearchEnd end = SearchEnd::Stuck;
};

// Past this sigma_s the ROC's slope is below 1e-6: no table of counts up to
// 2^31 pins a slope that small, so the search is running off, not arriving.
inline constexpr Real kRunawaySigma = 1e6L;
// Past this |criterion|, or both |mu_s| and |mu_s/sigma_s| (in units of the noise deviation), a
// probability of the order of Φ(-40) ≈ 4e-350 would have to fit a positive
// count out of at most 2^32 trials: the search is running off.
inline constexpr Real kRunawayDeviate = 40.0L;

// Trust-region Newton steps from start on the parameters that the objective
// bounds (objective.boundedParameters(); the others keep their values).
// start must be a point where the objective has derivatives.
SearchResult TrustRegionSearch(const BinormalObjective& objective, const RealVector& start);

// The maximum from start by the Newton polish or, where the polish cannot
// reach one (a likelihood flat to rounding along a direction, a start far
// from the maximum), by the search and the polish after it; the search's
// end where the polish still fails there and the end lies higher.
PolishResult PolishOrSearch(const BinormalObjective& objective, const RealVector& start);

}  // namespace quillon
