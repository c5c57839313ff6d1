#include "minimiser/objective_gate.h"

namespace quillon {

Real ObjectiveGate::operator()(const RealVector& x) {
    for (int i = 1; i <= n_; ++i) FiniteOrRaise(x[i]);
    ++evaluations_;
    return FiniteOrRaise(fn_(x, n_));
}

}  // namespace quillon
