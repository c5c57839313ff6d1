#pragma once
// A function of one real, the thing the one-dimensional searches minimise:
// the objective along a straight line or along a curve through past iterates.

#include "toolkit/real.h"

namespace quillon {

class OneVariableFunction {
public:
    virtual ~OneVariableFunction() = default;
    virtual Real operator()(Real t) = 0;
};

}  // namespace quillon
