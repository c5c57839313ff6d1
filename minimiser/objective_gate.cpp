/*
 * Refuses a spent budget or bad point before the objective runs, then tracks the lowest value.
 */
#include "minimiser/objective_gate.h"

namespace quillon {

Real ObjectiveGate::operator()(const RealVector& x) {
    if (evaluations_ == maxEvaluations_) throw EvaluationBoundReached{};
    for (int i = 1; i <= n_; ++i) FiniteOrRaise(x[i]);
    // Counted before the call, so an evaluation that raises still counts towards the bound.
    ++evaluations_;
    const Real value = FiniteOrRaise(fn_(x, n_));
    if (value < bestValue_) {
        bestValue_ = value;
        bestPoint_ = x;
    }
    return value;
}

}  // namespace quillon
