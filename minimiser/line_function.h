#pragma once
// The objective along a straight line: phi(t) = F(P + t·D).

#include "minimiser/objective_gate.h"
#include "minimiser/one_variable_function.h"

namespace quillon {

class LineFunction : public OneVariableFunction {
public:
    // The start point is copied. The direction is referred to, so a search that
    // turns it round in place goes on along the turned direction; it must
    // outlive this object.
    LineFunction(ObjectiveGate& objective, const RealVector& start, const RealVector& direction)
        : objective_(objective), start_(start), direction_(direction) {}

    // Evaluates F at the fresh point with components P[i] + t·D[i].
    Real operator()(Real t) override;

private:
    ObjectiveGate& objective_;
    RealVector start_;
    const RealVector& direction_;
};

}  // namespace quillon
