#include "analysis/statistics/newton_polish.h"

#include <cfloat>
#include <cmath>

#include "analysis/statistics/positive_definite_factor.h"

namespace quillon {

namespace {

// A gradient component within this fraction of the sum of its terms' sizes
// is rounding: about a thousand units of the last place of an 80-bit real.
constexpr Real kGradientRounding = 1024.0L * LDBL_EPSILON;

// Newton converges in a handful of steps from the minimiser's point; more
// than this means it is not approaching a maximum.
constexpr int kMaxNewtonSteps = 100;

// A step halved this often (to 1e-12 of the Newton step) that still raises
// the objective marks the end of what the objective's values can resolve.
constexpr int kMaxHalvings = 40;

Real LargestComponent(const RealVector& v, const std::vector<int>& indices) {
    Real largest = 0.0L;
    for (int j : indices) largest = std::fmax(largest, std::fabs(v[j]));
    return largest;
}

// t at sigma_s's floor counts as converged whatever dF/dt says: the maximum
// lies on the edge, and t cannot move sigma_s any lower.
bool GradientAtRoundingLevel(const BinormalObjective& objective, const Expansion& e, const RealVector& x,
                             const std::vector<int>& indices) {
    for (int j : indices) {
        if (j == 2 && objective.sigmaAtFloor(x)) continue;
        if (std::fabs(e.gradient[j]) > kGradientRounding * e.gradientScale[j]) return false;
    }
    return true;
}

// Where the Hessian is not positive definite: a free sigma_s whose
// derivative says the objective still falls as sigma_s grows has no maximum
// ahead of it; anything else is a ridge.
PolishOutcome WhyNoNewtonStep(const BinormalObjective& objective, const Expansion& e, const RealVector& x) {
    if (objective.sigmaFree() && e.gradient[2] * objective.sigmaSlope(x) < 0.0L) {
        return PolishOutcome::NoMaximum;
    }
    return PolishOutcome::NotIdentifiable;
}

// Newton steps that go on and on without reaching the rounding level: on a
// surface with a maximum they would have arrived long ago, so the objective
// falls towards infinity along some path. With sigma_s growing that is the
// missing maximum; otherwise a ridge.
PolishOutcome WhyNoEnd(const BinormalObjective& objective, const RealVector& start, const RealVector& x) {
    if (objective.sigmaFree() && objective.sigmaS(x) > objective.sigmaS(start)) return PolishOutcome::NoMaximum;
    return PolishOutcome::NotIdentifiable;
}

}  // namespace

PolishResult PolishMaximum(const BinormalObjective& objective, const RealVector& start) {
    PolishResult result;
    result.x = start;
    result.value = objective.value(start);
    if (objective.parameterCount() > objective.independentRates()) {
        result.outcome = PolishOutcome::NotIdentifiable;
        return result;
    }
    std::optional<Expansion> e = objective.expand(start);
    if (!e) {
        result.outcome = PolishOutcome::NotDifferentiable;
        return result;
    }
    const std::vector<int> polished = objective.boundedParameters();
    result.gradientBefore = LargestComponent(e->gradient, polished);
    result.gradientAfter = result.gradientBefore;

    RealVector x = start;
    Real value = e->value;
    for (int step = 0; !GradientAtRoundingLevel(objective, *e, x, polished); ++step) {
        const auto factor = PositiveDefiniteFactor::Of(e->hessian, polished);
        if (!factor) {
            result.outcome = WhyNoNewtonStep(objective, *e, x);
            return result;
        }
        if (step == kMaxNewtonSteps) {
            result.outcome = WhyNoEnd(objective, start, x);
            return result;
        }
        const RealVector newton = factor->solve(e->gradient);
        bool accepted = false;
        Real fraction = 1.0L;
        for (int halving = 0; halving <= kMaxHalvings && !accepted; ++halving, fraction /= 2.0L) {
            RealVector trial = x;
            for (int j : polished) trial[j] -= fraction * newton[j];
            const Real trialValue = objective.value(trial);
            if (trialValue <= value) {
                accepted = true;
                x = trial;
                value = trialValue;
            }
        }
        if (!accepted) break;
        e = objective.expand(x);
        if (!e) {
            result.outcome = PolishOutcome::NotDifferentiable;
            return result;
        }
        result.steps = step + 1;
    }
    result.x = x;
    result.value = value;
    result.gradientAfter = LargestComponent(e->gradient, polished);
    result.outcome = PolishOutcome::Converged;
    return result;
}

std::string PolishMessage(PolishOutcome outcome) {
    switch (outcome) {
        case PolishOutcome::Converged:
            return "";
        case PolishOutcome::NotIdentifiable:
            return "The model is not identifiable from this table (more parameters than the rates "
                   "determine); the estimates are the minimiser's point.";
        case PolishOutcome::NoMaximum:
            return "The likelihood has no maximum (sigma_s grows without bound); the estimates are the "
                   "minimiser's point.";
        case PolishOutcome::NotDifferentiable:
            return "A fitted probability is 0 for a positive count, so the likelihood has no derivatives "
                   "there; the estimates are the minimiser's point.";
    }
    return "";
}

}  // namespace quillon
