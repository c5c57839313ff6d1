#pragma once
// What a rating table says of its own likelihood, for the account of a fit:
// the parameters that run off when every trial of a kind fell into one
// category, why a ridge of maxima is flat, and where the likelihood goes at
// the edge of the parameter space.

#include "analysis/maximum/maximum_route.h"
#include "analysis/rating/rating_objective.h"

namespace quillon {

TableFacts RatingTableFacts(const RatingTable& table, const RatingObjective& objective);

}  // namespace quillon
