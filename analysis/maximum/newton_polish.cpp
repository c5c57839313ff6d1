#include "analysis/maximum/newton_polish.h"

#include <algorithm>
#include <cmath>

#include "analysis/maximum/positive_definite_factor.h"

namespace quillon {

namespace {

// Index of sigma_s in the natural parameters of a model with a free sigma_s.
constexpr int kSigma = 2;

// Newton converges in a handful of steps from the minimiser's point; more
// than this means it is not approaching a maximum.
constexpr int kMaxNewtonSteps = 100;

// A step halved this often (to 1e-12 of the Newton step) that still raises
// the objective marks the end of what the objective's values can resolve.
constexpr int kMaxHalvings = 40;

// Half of gᵀ·H⁻¹·g: the decrease of the objective that the quadratic model
// predicts for the full Newton step.
Real PredictedDecrease(const Expansion& e, const std::vector<int>& moving, const RealVector& newton) {
    Real decrease = 0.0L;
    for (int j : moving) decrease += e.gradient[j] * newton[j];
    return decrease / 2.0L;
}

Real LargestComponent(const RealVector& v, const std::vector<int>& indices) {
    Real largest = 0.0L;
    for (int j : indices) largest = std::fmax(largest, std::fabs(v[j]));
    return largest;
}

bool GradientAtRoundingLevel(const Expansion& e, const std::vector<int>& indices) {
    for (int j : indices) {
        if (std::fabs(e.gradient[j]) > kGradientRounding * e.gradientScale[j]) return false;
    }
    return true;
}

// x moved by -fraction·newton on the moving parameters; sigma_s stops at its floor.
RealVector NewtonTrial(const BinormalObjective& objective, const RealVector& x, const std::vector<int>& moving,
                       const RealVector& newton, Real fraction) {
    RealVector trial = x;
    for (int j : moving) {
        if (objective.sigmaFree() && j == kSigma) {
            trial = objective.withSigma(trial, objective.sigmaS(x) - fraction * newton[j]);
        } else {
            trial[j] -= fraction * newton[j];
        }
    }
    return trial;
}

// Whether dF/dsigma_s is beyond rounding, with the given sign.
bool SigmaSlopeIs(const BinormalObjective& objective, const Expansion& e, Real sign) {
    return objective.sigmaFree() && sign * e.gradient[kSigma] > kGradientRounding * e.gradientScale[kSigma];
}

// Whether the full Newton step would take sigma_s below its floor.
bool CrossesFloor(const BinormalObjective& objective, const RealVector& x, const std::vector<int>& moving,
                  const RealVector& newton) {
    if (!objective.sigmaFree() || std::find(moving.begin(), moving.end(), kSigma) == moving.end()) return false;
    return objective.sigmaS(x) - newton[kSigma] < BinormalObjective::sigmaFloor();
}

// Near a maximum on sigma_s's floor the objective need not be convex in
// sigma_s, and Newton's steps, cut at the floor, would approach it only by
// halves; where the objective would have sigma_s lower, the floor itself is
// tried, for a sigma_s the polish moves (a held one stays where it is).
// True (x and value moved there) if it does not raise the objective.
bool TryFloor(const BinormalObjective& objective, const Expansion& e, const std::vector<int>& moving, RealVector& x,
              Real& value) {
    if (std::find(moving.begin(), moving.end(), kSigma) == moving.end()) return false;
    if (objective.sigmaAtFloor(x) || !SigmaSlopeIs(objective, e, 1.0L)) return false;
    const RealVector floor = objective.withSigma(x, BinormalObjective::sigmaFloor());
    const Real floorValue = objective.value(floor);
    if (!(floorValue <= value)) return false;
    x = floor;
    value = floorValue;
    return true;
}

// Where the Hessian is not positive definite: a free sigma_s whose
// derivative says the objective still falls as sigma_s grows has no maximum
// ahead of it; anything else is a ridge.
PolishOutcome WhyNoNewtonStep(const BinormalObjective& objective, const Expansion& e) {
    return SigmaSlopeIs(objective, e, -1.0L) ? PolishOutcome::NoMaximum : PolishOutcome::NotIdentifiable;
}

// Newton steps that go on and on without reaching the rounding level: on a
// surface with a maximum they would have arrived long ago, so the objective
// falls towards infinity along some path. With sigma_s growing that is the
// missing maximum; otherwise a ridge.
PolishOutcome WhyNoEnd(const BinormalObjective& objective, const RealVector& start, const RealVector& x) {
    if (objective.sigmaFree() && objective.sigmaS(x) > objective.sigmaS(start)) return PolishOutcome::NoMaximum;
    return PolishOutcome::NotIdentifiable;
}

// Runs from different seeds converge to points a few units of the last
// place apart. Snapped to a grid of this many units of each parameter's
// binade (at least of 1), such points coincide, yet the grid stays far below
// the estimates' accuracy (about 1e-12).
constexpr Real kSettleGrid = 0x1p-40L;

RealVector SnappedToGrid(const RealVector& x, const std::vector<int>& moving) {
    RealVector snapped = x;
    for (int j : moving) {
        const Real unit = std::ldexp(kSettleGrid, std::max(0, std::ilogb(x[j])));
        snapped[j] = std::nearbyint(x[j] / unit) * unit;
    }
    return snapped;
}

// One Newton step from the converged point snapped to the grid: it ends at
// the maximum again, now on the same bits whatever the seed of the minimiser
// was. Keeps x where that step does not end at the rounding level.
void Settle(const BinormalObjective& objective, RealVector& x, Real& value, std::optional<Expansion>& e) {
    const std::vector<int> moving = MovingParameters(objective, *e, x);
    const RealVector snapped = SnappedToGrid(x, moving);
    const std::optional<Expansion> atSnapped = objective.expand(snapped);
    if (!atSnapped) return;
    const auto factor = PositiveDefiniteFactor::Of(atSnapped->hessian, moving);
    if (!factor) return;
    const RealVector settled = NewtonTrial(objective, snapped, moving, factor->solve(atSnapped->gradient), 1.0L);
    std::optional<Expansion> atSettled = objective.expand(settled);
    if (!atSettled || !GradientAtRoundingLevel(*atSettled, MovingParameters(objective, *atSettled, settled))) return;
    x = settled;
    value = atSettled->value;
    e = std::move(atSettled);
}

// Where Newton's steps from the start ended: at a maximum (no failure; e
// holds the expansion there), or short of one, and why.
struct NewtonEnd {
    RealVector x;
    Real value = 0.0L;
    std::optional<Expansion> e;
    // The Hessian's factor at x on the parameters that move there.
    std::optional<PositiveDefiniteFactor> factor;
    int steps = 0;
    std::optional<PolishOutcome> failure;
};

NewtonEnd NewtonSteps(const BinormalObjective& objective, const RealVector& start, const Expansion& atStart,
                      PolishGoal goal, Real innerTolerance) {
    NewtonEnd end{start, atStart.value, atStart, std::nullopt, 0, std::nullopt};
    RealVector& x = end.x;
    Real& value = end.value;
    std::optional<Expansion>& e = end.e;
    std::optional<PositiveDefiniteFactor>& factor = end.factor;
    // Whether the last step was taken on the quadratic model's word alone.
    bool lastStepBelowResolution = false;
    for (;; factor.reset()) {
        const std::vector<int> moving = MovingParameters(objective, *e, x);
        if (GradientAtRoundingLevel(*e, moving)) break;
        // Where a tail probability enters, its absolute rounding is a large
        // part of it and the gradient cannot reach the rounding level: the
        // steps then wander within the objective's resolution around a
        // maximum that the positive definite Hessian confirms.
        if (end.steps == kMaxNewtonSteps && lastStepBelowResolution &&
            PositiveDefiniteFactor::Of(e->hessian, moving)) {
            break;
        }
        if (end.steps == kMaxNewtonSteps) {
            end.failure = WhyNoEnd(objective, start, x);
            return end;
        }
        factor = PositiveDefiniteFactor::Of(e->hessian, moving);
        const std::optional<RealVector> newton =
            factor ? std::optional<RealVector>(factor->solve(e->gradient)) : std::nullopt;
        const bool towardsFloor = !newton || CrossesFloor(objective, x, moving, *newton);
        const Real predicted = newton ? PredictedDecrease(*e, moving, *newton) : 0.0L;
        if (goal == PolishGoal::InnerMaximum && !towardsFloor && predicted <= innerTolerance) break;
        bool accepted = towardsFloor && TryFloor(objective, *e, moving, x, value);
        if (!accepted && !newton) {
            end.failure = WhyNoNewtonStep(objective, *e);
            return end;
        }
        // So near the maximum that the objective's rounding hides the
        // decrease, comparing values cannot judge the step (a point that
        // happens to round low rejects every step and every halving of it);
        // the quadratic model can, and the full step is taken.
        lastStepBelowResolution = !accepted && predicted <= kValueRounding * std::fabs(value);
        // The full step is nearly always taken, so it is expanded at once:
        // its expansion is the next step's.
        std::optional<Expansion> atNext;
        if (lastStepBelowResolution) {
            x = NewtonTrial(objective, x, moving, *newton, 1.0L);
            atNext = objective.expand(x);
            value = atNext ? atNext->value : objective.value(x);
            accepted = true;
        }
        Real fraction = 1.0L;
        for (int halving = 0; halving <= kMaxHalvings && !accepted; ++halving, fraction /= 2.0L) {
            const RealVector trial = NewtonTrial(objective, x, moving, *newton, fraction);
            std::optional<Expansion> atTrial = halving == 0 ? objective.expand(trial) : std::nullopt;
            const Real trialValue = atTrial ? atTrial->value : objective.value(trial);
            if (trialValue <= value) {
                accepted = true;
                x = trial;
                value = trialValue;
                atNext = std::move(atTrial);
            }
        }
        if (!accepted) break;
        ++end.steps;
        e = atNext ? std::move(atNext) : objective.expand(x);
        if (!e) {
            end.failure = PolishOutcome::NotDifferentiable;
            return end;
        }
    }
    // A point where the gradient vanishes but the Hessian is singular lies
    // on a flat ridge of maxima: no one point of it is the estimate. (A
    // step that was not taken left x and its factor as they were.)
    if (!factor) factor = PositiveDefiniteFactor::Of(e->hessian, MovingParameters(objective, *e, x));
    if (!factor) end.failure = PolishOutcome::NotIdentifiable;
    return end;
}

}  // namespace

std::vector<int> MovingParameters(const BinormalObjective& objective, const Expansion& e, const RealVector& x) {
    std::vector<int> moving = objective.boundedParameters();
    if (objective.sigmaAtFloor(x) && e.gradient[kSigma] >= 0.0L) {
        moving.erase(std::remove(moving.begin(), moving.end(), kSigma), moving.end());
    }
    return moving;
}

PolishResult PolishMaximum(const BinormalObjective& objective, const RealVector& start, PolishGoal goal,
                           Real innerTolerance) {
    PolishResult result;
    result.x = start;
    // Every way the polish stops short keeps the start point.
    const auto skipped = [&result](PolishOutcome outcome, int steps) {
        result.outcome = outcome;
        result.steps = steps;
        return result;
    };
    if (objective.parameterCount() > objective.independentRates()) {
        result.value = objective.value(start);
        return skipped(PolishOutcome::NotIdentifiable, 0);
    }
    const std::optional<Expansion> e = objective.expand(start);
    result.value = e ? e->value : objective.value(start);
    if (!e) return skipped(PolishOutcome::NotDifferentiable, 0);
    result.gradientBefore = LargestComponent(e->gradient, MovingParameters(objective, *e, start));

    NewtonEnd end = NewtonSteps(objective, start, *e, goal, innerTolerance);
    if (end.failure) return skipped(*end.failure, end.steps);
    if (goal == PolishGoal::Estimate) {
        Settle(objective, end.x, end.value, end.e);
        end.factor = PositiveDefiniteFactor::Of(end.e->hessian, MovingParameters(objective, *end.e, end.x));
    }
    result.x = end.x;
    result.value = end.value;
    result.steps = end.steps;
    result.gradientAfter = LargestComponent(end.e->gradient, MovingParameters(objective, *end.e, end.x));
    result.outcome = PolishOutcome::Converged;
    result.expansion = std::move(end.e);
    result.hessianFactor = std::move(end.factor);
    return result;
}

Sentence PolishMessage(PolishOutcome outcome) {
    switch (outcome) {
        case PolishOutcome::Converged: break;
        case PolishOutcome::NotIdentifiable:
            return Said(QUILLON_SENTENCE("Account", "The model is not identifiable from this table (more parameters "
                                                    "than the rates determine); the estimates are the minimiser's "
                                                    "point."));
        case PolishOutcome::NoMaximum:
            return Said(QUILLON_SENTENCE("Account", "The likelihood has no maximum (sigma_s grows without bound); "
                                                    "the estimates are the minimiser's point."));
        case PolishOutcome::NotDifferentiable:
            return Said(QUILLON_SENTENCE("Account", "A fitted probability is 0 for a positive count, so the "
                                                    "likelihood has no derivatives there; the estimates are the "
                                                    "minimiser's point."));
    }
    return Words("");
}

}  // namespace quillon
