#pragma once
// One condition of a study: its table read as the design asks, and both
// binormal models fitted to it on its own, each with its objective kept for
// the joint fits, the profiles and the statistics built on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/maximum/maximum_route.h"
#include "analysis/rating/rating_table.h"
#include "analysis/statistics/model_statistics.h"
#include "analysis/study/study_comparison.h"
#include "model/fit_data.h"

namespace quillon {

// The estimates at x of a model of one table.
ConditionEstimates EstimatesAt(const BinormalObjective& objective, const RealVector& x);

class ConditionFit {
public:
    // Reads and fits the table. Raises StudyError, naming the condition,
    // for a table that is not valid or (rating design) not rating data.
    ConditionFit(const StudyTable& table, const CompareSettings& settings);
    // The objectives refer to this object's data: it stays where it is made.
    ConditionFit(const ConditionFit&) = delete;
    ConditionFit& operator=(const ConditionFit&) = delete;

    const std::string& condition() const { return condition_; }

    struct Model {
        std::unique_ptr<BinormalObjective> objective;
        PolishResult fit;  // the table's own maximum (or where the way ended)
        // The closed-form start of the table's fit: where its own way ran
        // off, the joint models' inner maxima start here instead.
        RealVector start;
        MaximumKind kind = MaximumKind::Interior;
        ModelStatistics statistics;  // standard errors where the fit is a maximum
        bool hasMaximum() const { return IsMaximum(kind) && fit.polished(); }
    };
    const Model& model(BinormalVariant variant) const {
        return variant == BinormalVariant::Equal ? equal_ : unequal_;
    }

    // The rates the table pins down (cells less one per multinomial), its
    // trials, and minus the log-likelihood of the saturated model (each
    // multinomial's rates fitted exactly) on the objectives' scale.
    int rates() const { return equal_.objective->independentRates(); }
    Real trials() const { return trials_; }
    Real saturatedNegLogLik() const { return saturated_; }

private:
    void Fit(Model& model, BinormalVariant variant, const CompareSettings& settings);
    void FitBy(Model& model, BinormalVariant variant, FitWay way, std::uint64_t seed);

    std::string condition_;
    FitData data_;
    std::optional<RatingTable> rating_;
    Model equal_;
    Model unequal_;
    Real trials_ = 0.0L;
    Real saturated_ = 0.0L;
};

}  // namespace quillon
