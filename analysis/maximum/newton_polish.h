#pragma once
// Newton's method on a fitted model's analytic gradient and Hessian, started
// from the minimiser's point: it carries the estimate the last way to the
// maximum of the likelihood, to the rounding level of the gradient, so that
// the estimate no longer depends on where the minimiser happened to stop.

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/maximum/positive_definite_factor.h"
#include "toolkit/sentence.h"

namespace quillon {

enum class PolishOutcome {
    Converged,          // the maximum, to the rounding level of the gradient
    NotIdentifiable,    // more parameters than rates, or a flat ridge of maxima
    NoMaximum,          // the likelihood keeps rising as sigma_s grows
    NotDifferentiable,  // a positive count whose fitted probability is 0
};

struct PolishResult {
    // The polished point, or the minimiser's point unchanged where the
    // polish was skipped or could not reach a maximum.
    RealVector x;
    Real value = 0.0L;  // the objective at x
    PolishOutcome outcome = PolishOutcome::Converged;
    int steps = 0;  // Newton steps taken
    // The largest |gradient component| over the parameters that were
    // polished, at the minimiser's point and at x (0 where the derivatives
    // do not exist).
    Real gradientBefore = 0.0L;
    Real gradientAfter = 0.0L;
    // What the user is told about this fit, one plain sentence each: why a
    // parameter has no finite estimate, how the maximum was reached where the
    // minimiser did not reach it, what kind of end it is. Left empty by the
    // polish itself; filled by ReachMaximum.
    std::vector<Sentence> notes;
    // The expansion at x where the polish converged: a caller that needs
    // the derivatives there (a profile's slope and tangent) has them.
    std::optional<Expansion> expansion;
    // The Cholesky factor of the Hessian at x on the parameters the polish
    // moves there, where it converged (and the Hessian at the settled point
    // is still positive definite).
    std::optional<PositiveDefiniteFactor> hessianFactor;

    bool polished() const { return outcome == PolishOutcome::Converged; }
};

// Newton steps from start. Parameters that objective.unboundedParameters()
// names keep the minimiser's values; the others are polished, in the
// natural parameters (mu_s, sigma_s, lambda) with sigma_s held at or above
// its floor. A step is halved until the objective does not rise (a step
// that leaves it unchanged to the last bit is taken: below the resolution
// of its values only the gradient can tell), and the polish ends when every
// gradient component is within rounding of 0 (or no step keeps the
// objective from rising). It is skipped, keeping start, where the model has
// more parameters than rates, where the Hessian is not positive definite
// (a ridge; or no maximum where the objective still falls as sigma_s
// grows), or where the derivatives do not exist; Newton steps that do not
// settle within 100 steps while sigma_s grows also mean no maximum.
// How far it goes. Estimate: to the rounding level, then settled on a grid
// so that runs from different seeds end on the same bits (one more Newton
// step). InnerMaximum: until the next Newton step (one that stays above
// sigma_s's floor) would lower the objective by at most
// innerTolerance by the quadratic model; that step is not taken. A caller
// that needs only the maximum's value and slope (a profile's inner maxima)
// takes them from the same model, to third order in the step.
enum class PolishGoal { Estimate, InnerMaximum };

// The usual innerTolerance. From a step whose gain is g the quadratic model
// is off by a term of order g^(3/2) (times the likelihood's standardised
// third derivative): about 1e-12 here, and a profile's ends on realistic
// tables stay within 2e-8 of their values with the inner maxima polished to
// the rounding level, inside the ends' tolerance.
inline constexpr Real kInnerMaximumTolerance = 1e-8L;

PolishResult PolishMaximum(const BinormalObjective& objective, const RealVector& start,
                           PolishGoal goal = PolishGoal::Estimate, Real innerTolerance = kInnerMaximumTolerance);

// The parameters a Newton step at x (with expansion e) may move: the
// bounded ones, less sigma_s while it sits on its floor and the objective
// would have it lower still.
std::vector<int> MovingParameters(const BinormalObjective& objective, const Expansion& e, const RealVector& x);

// A gradient component within this fraction of the sum of its terms' sizes
// (Expansion::gradientScale) is rounding: about a thousand units of the last
// place of an 80-bit real. Every way to a maximum stops there.
inline constexpr Real kGradientRounding = 1024.0L * LDBL_EPSILON;

// A change of the objective within this fraction of its size is rounding:
// a sum of a few dozen logarithms is off by several units of its last place.
inline constexpr Real kValueRounding = 64.0L * LDBL_EPSILON;

// One plain sentence for the user; empty for Converged.
Sentence PolishMessage(PolishOutcome outcome);

}  // namespace quillon
