#pragma once
// The binormal model of a rating table as a BinormalObjective: the Noise and
// the Signal trials each fall into the rating categories between the
// criteria, and each kind of trial is one multinomial over the categories
// (Dorfman and Alf's likelihood). With the criteria c_1 < ... < c_D in rank
// order, category r of the Noise trials has probability Φ(c_(r+1)) - Φ(c_r)
// and of the Signal trials Φ(z_(r+1)) - Φ(z_r), z = (c - mu_s)/sigma_s,
// with c_0 = -∞ and c_(D+1) = +∞.
//
// The vector is the conditions fit's: x[1] = mu_s, x[2] = t (free sigma_s
// only, sigma_s = t·t + 0.001), then one criterion per distinct row in table
// order. Criteria that cross make an inner category's probability negative;
// every inner category has a positive count in at least one kind of trial,
// so the objective then takes CountLogTerm's guard value.

#include <optional>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/rating/rating_table.h"

namespace quillon {

class RatingObjective final : public BinormalObjective {
public:
    // The table must outlive the objective.
    RatingObjective(const RatingTable& table, BinormalVariant variant);

    int parameterCount() const override;
    bool sigmaFree() const override { return variant_ == BinormalVariant::Unequal; }
    int criterionCount() const override { return table_.criterionCount; }
    // D + 1 categories of each kind of trial, less one for each total.
    int independentRates() const override { return 2 * table_.criterionCount; }

    // Minus the log-likelihood without the multinomial coefficients.
    Real value(const RealVector& x) const override;
    std::optional<Expansion> expand(const RealVector& x) const override;
    // The Noise categories, then the Signal categories, lowest first.
    std::vector<CellGroup> cellGroups(const RealVector& x) const override;
    // Every parameter when the Noise trials all fall in one category at an
    // end (the criteria and mu_s can shift together without bound) or, with a
    // free sigma_s, in any one category; mu_s (and t) when
    // the Signal trials all fall in the top or the bottom one; the lowest criterion when its category below is
    // empty for both kinds of trial, the highest when the one above is.
    std::vector<int> unboundedParameters() const override;
    std::vector<int> unboundedWithLocationHeld() const override;

    // The minimiser's calling form, for ObjectiveFn::bind.
    Real operator()(const RealVector& x, int /*n*/) const { return value(x); }

private:
    // The index in x of the criterion of the given rank.
    int criterionIndex(int rank) const;

    const RatingTable& table_;
    BinormalVariant variant_;
};

}  // namespace quillon
