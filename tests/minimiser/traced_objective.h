#pragma once
// Objectives for the stage tests that remember where they were evaluated.

#include <functional>
#include <utility>
#include <vector>

#include "minimiser/one_variable_function.h"
#include "toolkit/real_types.h"

namespace quillon::testing {

// A function of one real that logs its abscissae.
class TracedLine : public OneVariableFunction {
public:
    explicit TracedLine(std::function<Real(Real)> f) : f_(std::move(f)) {}
    Real operator()(Real t) override {
        abscissae.push_back(t);
        return f_(t);
    }
    std::vector<Real> abscissae;

private:
    std::function<Real(Real)> f_;
};

// An objective of a point (for ObjectiveFn::bind) that logs the points it was given.
struct TracedObjective {
    std::function<Real(const RealVector&)> f;
    mutable std::vector<RealVector> points;
    Real operator()(const RealVector& x, int) const {
        points.push_back(x);
        return f(x);
    }
};

}  // namespace quillon::testing
