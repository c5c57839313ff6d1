#pragma once
// The one door through which a minimisation run evaluates its objective. It
// counts the evaluations and stops a run where the x87 unit would have raised:
// a point or a value that overflowed or is not a number. This is what ends
// the unbounded expansion loops of the searches when the objective keeps
// falling or stays level forever.
//
// It refuses evaluations beyond a bound on the run's work
// (EvaluationBoundReached), so a run ends whatever the objective's shape.
//
// It also remembers the lowest value it let through and the point of it, so
// the run can tell when the point it ends on is far worse than one it saw.

#include <cstdint>
#include <limits>

#include "toolkit/floating_point_checks.h"
#include "toolkit/real_types.h"

namespace quillon {

// Raised in place of the evaluation after the last one the bound allows.
struct EvaluationBoundReached {};

class ObjectiveGate {
public:
    // `fn` must stay valid for the lifetime of the gate; `n` is 1..20.
    ObjectiveGate(ObjectiveFn fn, int n, std::uint64_t maxEvaluations = std::numeric_limits<std::uint64_t>::max())
        : fn_(fn), n_(n), maxEvaluations_(maxEvaluations) {}

    // fn(x, n) after checking x[1..n]; the value is checked too. Raises
    // EvaluationBoundReached once maxEvaluations have been made.
    Real operator()(const RealVector& x);

    int N() const { return n_; }
    std::uint64_t Evaluations() const { return evaluations_; }

    // The first point with the lowest value evaluated so far, and that value;
    // BestValue() is +infinity before the first evaluation.
    const RealVector& BestPoint() const { return bestPoint_; }
    Real BestValue() const { return bestValue_; }

private:
    ObjectiveFn fn_;
    int n_;
    std::uint64_t maxEvaluations_;
    std::uint64_t evaluations_ = 0;
    RealVector bestPoint_;
    Real bestValue_ = std::numeric_limits<Real>::infinity();
};

}  // namespace quillon
