#pragma once
// The settings R passes, read into the core's: the analyses, the way to each
// maximum, and the seed of the minimiser's restart shake.

#include <cpp11.hpp>

#include <cstdint>
#include <optional>

#include "analysis/maximum/maximum_route.h"
#include "api/analyses.h"

namespace quillon::r {

// "conditions", "rating" or "both"; R has matched the argument.
api::ModelChoice ModelChoiceOf(SEXP model);

// "direct" or "minimiser".
FitWay FitWayOf(SEXP way);

// A whole number from 0 below 2^53, checked by R.
std::uint64_t SeedOf(SEXP seed);

}  // namespace quillon::r
