#pragma once
// The last iterates of a minimisation run that the curve search passes through.

#include <array>

#include "toolkit/real_types.h"

namespace quillon {

// Slots 1, 2 and 3 are elements 0, 1 and 2: the iterates after the first and
// second outer iteration since the history was reset, and the latest one.
using IterateHistory = std::array<RealVector, 3>;

}  // namespace quillon
