#pragma once
// A binormal model of one table with some of its coordinates held where
// they are: mu_s (index 1), sigma_s (index 2), or both. The held ones are
// reported as unbounded, so the Newton polish keeps them and maximises over
// the rest (with mu_s held, criteria that run off only with mu_s are
// bounded again); at that inner maximum the gradient's held components are the
// slopes of the table's profile likelihood in them.

#include <optional>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"

namespace quillon {

class HeldObjective final : public BinormalObjective {
public:
    // The model must outlive this objective.
    HeldObjective(const BinormalObjective& model, std::vector<int> held);

    int parameterCount() const override { return model_.parameterCount(); }
    bool sigmaFree() const override { return model_.sigmaFree(); }
    int criterionCount() const override { return model_.criterionCount(); }
    // The model's, and one for each held value: it is given, not fitted, so
    // a table that cannot pin its model down alone (one row, unequal
    // variance) may pin down the rest with sigma_s held.
    int independentRates() const override { return model_.independentRates() + static_cast<int>(held_.size()); }
    Real value(const RealVector& x) const override { return model_.value(x); }
    std::optional<Expansion> expand(const RealVector& x) const override { return model_.expand(x); }
    std::vector<CellGroup> cellGroups(const RealVector& x) const override { return model_.cellGroups(x); }
    // The model's, and the held coordinates.
    std::vector<int> unboundedParameters() const override { return unbounded_; }
    RealVector atLimits(const RealVector& x) const override { return model_.atLimits(x); }

    const std::vector<int>& held() const { return held_; }

private:
    const BinormalObjective& model_;
    std::vector<int> held_;
    std::vector<int> unbounded_;
};

}  // namespace quillon
