#pragma once
// The one door through which a minimisation run evaluates its objective. It
// counts the evaluations and stops a run where the x87 unit would have raised:
// a point or a value that overflowed or is not a number. This is what ends
// the unbounded expansion loops of the searches when the objective keeps
// falling or stays level forever.

#include <cstdint>

#include "minimiser/decomposition/floating_point_checks.h"
#include "minimiser/real_types.h"

namespace quillon {

class ObjectiveGate {
public:
    // `fn` must stay valid for the lifetime of the gate; `n` is 1..20.
    ObjectiveGate(ObjectiveFn fn, int n) : fn_(fn), n_(n) {}

    // fn(x, n) after checking x[1..n]; the value is checked too.
    Real operator()(const RealVector& x);

    int N() const { return n_; }
    std::uint64_t Evaluations() const { return evaluations_; }

private:
    ObjectiveFn fn_;
    int n_;
    std::uint64_t evaluations_ = 0;
};

}  // namespace quillon
