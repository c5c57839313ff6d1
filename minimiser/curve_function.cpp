/*
 * Turns a scalar step into a point on the quadratic through three stored iterates and returns the
 * objective there.
 */
#include "minimiser/curve_function.h"

#include "minimiser/vector_distances.h"

namespace quillon {

CurveFunction::CurveFunction(ObjectiveGate& objective, const IterateHistory& history)
    : objective_(objective),
      history_(history),
      qd0_(EuclideanDistance(history[0], history[1], objective.N())),
      qd1_(EuclideanDistance(history[1], history[2], objective.N())) {}

Real CurveFunction::operator()(Real t) { return objective_(PointAt(FiniteOrRaise(t))); }

RealVector CurveFunction::PointAt(Real t) const {
    const Real e = FiniteOrRaise(orientation_ * t + qd1_);
    const Real w1 = (e - qd1_) * e / ((qd0_ + qd1_) * qd0_);
    // This is the negated Lagrange weight, hence the subtraction in the loop: with qd0 = 1, qd1 =
    // 2, e = 0 it is -1, while w1 and w3 vanish, giving H2.
    const Real w2 = (e + qd0_) * (e - qd1_) / (qd0_ * qd1_);
    const Real w3 = (e + qd0_) * e / ((qd0_ + qd1_) * qd1_);
    RealVector point;
    for (int i = 1; i <= objective_.N(); ++i) {
        point[i] = w1 * history_[0][i] - w2 * history_[1][i] + w3 * history_[2][i];
    }
    return point;
}

}  // namespace quillon
