#pragma once
// The objective along the quadratic space curve through three iterates.

#include "minimiser/iterate_history.h"
#include "minimiser/objective_gate.h"
#include "minimiser/one_variable_function.h"

namespace quillon {

// The curve C(e) interpolates each component quadratically through H1 at
// e = -qd0, H2 at e = 0 and H3 at e = qd1, where qd0 = |H1 - H2| and
// qd1 = |H2 - H3| (Euclidean); so e is close to arc length. G(t) is F at
// C(orientation·t + qd1): t = 0 is H3, and positive t runs away from H2 when
// the orientation is +1, back towards it when -1.
class CurveFunction : public OneVariableFunction {
public:
    // The history is copied. Its three points must be pairwise apart (qd0, qd1 > 0).
    CurveFunction(ObjectiveGate& objective, const IterateHistory& history);

    Real operator()(Real t) override;

    // The point C(orientation·t + qd1).
    RealVector PointAt(Real t) const;

    void SetOrientation(Real orientation) { orientation_ = orientation; }
    Real Qd0() const { return qd0_; }
    Real Qd1() const { return qd1_; }

private:
    ObjectiveGate& objective_;
    IterateHistory history_;
    Real qd0_;
    Real qd1_;
    Real orientation_ = 1;
};

}  // namespace quillon
