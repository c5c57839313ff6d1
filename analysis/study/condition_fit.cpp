/*
 * Fits both binormal models to one condition's table as soon as the object is constructed. The
 * counts are read first and, for a rating design, recognised as a rating table; whether that table
 * is present then decides which objective and fitting routine each model gets. Standard errors
 * follow where a maximum was reached. Last, the equal-variance objective's cell groups yield the
 * trial total and the saturated model's negative log-likelihood.
 */
#include "analysis/study/condition_fit.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/rating/rating_fit.h"
#include "analysis/rating/rating_objective.h"
#include "analysis/run/deviate_start.h"
#include "analysis/run/model_fit.h"
#include "analysis/run/table_reading.h"
#include "analysis/study/study_error.h"
#include "minimiser/quiet_host.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

using StandardNormal = boost::math::normal_distribution<Real>;

StudyError ConditionError(const std::string& condition, const std::string& why) {
    return StudyError("Condition \"" + condition + "\": " + why);
}

}  // namespace

ConditionEstimates EstimatesAt(const BinormalObjective& objective, const RealVector& x) {
    ConditionEstimates e;
    e.muS = objective.muS(x);
    e.sigmaS = objective.sigmaS(x);
    // With sigmaS = 1 the divisor is √2, so dA equals muS; muS = 1 then gives az = Φ(0.707), about
    // 0.76.
    e.dA = std::sqrt(2.0L) * e.muS / std::sqrt(1.0L + e.sigmaS * e.sigmaS);
    e.az = boost::math::cdf(StandardNormal(), e.dA / std::sqrt(2.0L));
    return e;
}

ConditionFit::ConditionFit(const StudyTable& table, const CompareSettings& settings) : condition_(table.condition) {
    try {
        ReadCountTable(table.counts, data_);
    } catch (const QuillonError& error) {
        throw ConditionError(condition_, error.what());
    }
    if (settings.design == StudyDesign::Rating) {
        RatingRecognition recognition = RecogniseRating(data_);
        if (!recognition.table) throw ConditionError(condition_, English(*recognition.reason));
        // Must be set before the fits below, since FitBy chooses its branch by it.
        rating_ = std::move(*recognition.table);
    }
    try {
        Fit(equal_, BinormalVariant::Equal, settings);
        Fit(unequal_, BinormalVariant::Unequal, settings);
    } catch (const RangeError& error) {  // too many rows or criteria for a model's vector
        throw ConditionError(condition_, error.what());
    }
    for (const CellGroup& group : equal_.objective->cellGroups(equal_.fit.x)) {
        Real total = 0.0L;
        for (Real n : group.counts) total += n;
        trials_ += total;
        for (Real n : group.counts) {
            // Empty cells are skipped because 0 · log 0 would give NaN. Counts of 30 and 10 add
            // -30 ln 0.75 - 10 ln 0.25, about 22.49.
            if (n > 0.0L) saturated_ -= n * std::log(n / total);
        }
    }
}

void ConditionFit::Fit(Model& model, BinormalVariant variant, const CompareSettings& settings) {
    try {
        FitBy(model, variant, settings.way, settings.seed);
    } catch (const FloatingPointError&) {
        // The minimiser failed on a table without a maximum; the direct way
        // gives every table estimates and the account of where they lie.
        FitBy(model, variant, FitWay::Direct, settings.seed);
    } catch (const FatalNumericalError&) {
        FitBy(model, variant, FitWay::Direct, settings.seed);
    }
    // Without a maximum the statistics keep their defaults, and the condition is still accepted.
    if (model.hasMaximum()) model.statistics = AssessFit(*model.objective, model.fit);
}

// Sets the objective, fit, kind and start afresh, so a second call after a failed one leaves
// nothing of the first.
void ConditionFit::FitBy(Model& model, BinormalVariant variant, FitWay way, std::uint64_t seed) {
    if (rating_) {
        model.objective = std::make_unique<RatingObjective>(*rating_, variant);
        const RatingModelFit fit = FitRatingModel(*rating_, variant, RatingStartVector(*rating_, variant),
                                                  FitSettings{nullptr, seed, way});
        model.fit = fit.polish;
        model.kind = fit.kind;
        model.start = RatingStartVector(*rating_, variant);
    } else {
        model.objective = std::make_unique<YesNoObjective>(data_, variant);
        QuietHost host;
        const FitOutcome fit = RunFit(data_, variant, StartVector(variant, data_.NData), host, seed, way);
        model.fit = fit.polish;
        model.kind = fit.kind;
        // Not the vector the search above began from, unlike the rating branch, where both are the
        // same.
        model.start = DeviateStart(data_, variant);
    }
}

}  // namespace quillon
