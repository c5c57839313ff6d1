#pragma once
// The profile-likelihood interval of a difference between two tables'
// values of one quantity in the separate model. The tables' likelihoods are
// independent, so the profile deviance of the difference d is
//   D(d) = min over g of [D_first(g) + D_other(g + d)],
// each D the table's own profile deviance in the quantity, the lowest of its
// branches (profile_branches.h): the inner minimum by the secant method on
// the two slopes for each pair of branches, each end of the interval by
// Newton's method on the signed root of D, whose slope at the inner minimum
// is the other table's.

#include <optional>

#include "analysis/statistics/profile_interval.h"
#include "analysis/study/condition_fit.h"
#include "analysis/study/profile_branches.h"
#include "analysis/study/study_comparison.h"

namespace quillon {

// The quantity's value in a model's estimates.
Real DifferenceQuantityOf(const ConditionEstimates& estimates, DifferenceQuantity quantity);

// A table's model as the differences' intervals profile it: the model
// (which must have its maximum, ConditionFit::Model::hasMaximum) and which
// boundaries of its profiles count.
struct DifferenceTable {
    const ConditionFit::Model& model;
    ProfileBoundaries boundaries;
};
DifferenceTable ForDifferences(const ConditionFit::Model& model);

// The quantity is firstValue in the first table and firstValue + estimate in
// the other. Empty where an end cannot be found; an end is open where the
// deviance stays within the bound to the edge of the difference's range.
std::optional<ProfileInterval> DifferenceInterval(const DifferenceTable& first, const DifferenceTable& other,
                                                  DifferenceQuantity quantity, Real firstValue, Real estimate);

}  // namespace quillon
