#pragma once
// The binormal model of a yes/no count table (one row per condition, each
// with its own criterion) as a BinormalObjective: the likelihood with each
// tail taken on its own (NegLogLikDirectTails), with its analytic
// derivatives. The minimiser works on NegLogLikEqual and NegLogLikUnequal,
// which differ from it only by the rounding of their tails.

#include <optional>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"
#include "model/binormal_variant.h"
#include "model/fit_data.h"

namespace quillon {

// Where row i's criterion runs off because its answers are one-sided: +∞
// without YES answers (Noise and Signal together), -∞ without NO answers;
// empty for a row that has both.
std::optional<Real> RowCriterionLimit(const FitData& data, int i);

class YesNoObjective final : public BinormalObjective {
public:
    // The data must outlive the objective.
    YesNoObjective(const FitData& data, BinormalVariant variant);

    int parameterCount() const override;
    bool sigmaFree() const override { return variant_ == BinormalVariant::Unequal; }
    int criterionCount() const override { return data_.NData; }
    // Two rates per row: the false-alarm rate and the hit rate.
    int independentRates() const override { return 2 * data_.NData; }

    Real value(const RealVector& x) const override;
    std::optional<Expansion> expand(const RealVector& x) const override;
    // Per row, the Noise trials {NO, YES} and then the Signal trials {NO, YES}.
    std::vector<CellGroup> cellGroups(const RealVector& x) const override;
    // lambda_i of a row whose two NO counts or two YES counts are both 0;
    // mu_s (and t) when every Signal answer is the same; every parameter
    // when every Noise answer is the same (criteria and mu_s can then shift
    // together without bound).
    std::vector<int> unboundedParameters() const override { return unbounded_; }
    std::vector<int> unboundedWithLocationHeld() const override;
    // The criterion of a row with no YES answers at +∞, of one with no NO
    // answers at -∞; unless every Noise trial got one answer, when nothing
    // stays finite to be fitted beside them.
    RealVector atLimits(const RealVector& x) const override;

private:
    std::vector<int> findUnboundedParameters() const;

    const FitData& data_;
    BinormalVariant variant_;
    // Found once: the Newton steps ask at every step.
    std::vector<int> unbounded_;
};

}  // namespace quillon
