/*
 * Fits one binormal variant to a rating table by maximum likelihood. RatingStartVector places the
 * criteria from the pooled counts, and its result is the start for FitRatingModel, which hands the
 * minimiser and the table's facts to FitByWay. The estimates are then read back from the polished
 * point, with one criterion per table row.
 */
#include "analysis/rating/rating_fit.h"

#include "analysis/maximum/minimiser_end.h"
#include "analysis/rating/rating_facts.h"
#include "analysis/rating/rating_objective.h"
#include "analysis/rating/too_many_criteria_error.h"
#include "analysis/run/model_fit.h"
#include "minimiser/minimize_no_diff.h"
#include "minimiser/quiet_host.h"
#include "model/inverse_normal.h"

namespace quillon {

namespace {

// Where the pooled trials centre with mu_s at its start: kStartMuS / 2.
constexpr Real kStartCentre = 0.5L;
// Added to a count below a criterion (and twice to the total) so that the
// share is never 0 or 1.
constexpr Real kShareCorrection = 0.5L;

}  // namespace

RealVector RatingStartVector(const RatingTable& table, BinormalVariant variant) {
    const RatingObjective objective(table, variant);
    // Checked before x is written, since the criteria take the places from firstCriterion() on: 2
    // with sigma_s fixed, 3 with it free.
    if (objective.parameterCount() > kMaxVariables) {
        throw TooManyCriteriaError(variant, kMaxVariables - objective.firstCriterion() + 1, table.criterionCount);
    }
    RealVector x;
    x[1] = kStartMuS;
    if (objective.sigmaFree()) x[2] = kStartT;
    Real total = 0.0L;
    for (int c = 0; c <= table.criterionCount; ++c) total += table.noiseCategories[c] + table.signalCategories[c];
    Real below = 0.0L;
    for (int rank = 1; rank <= table.criterionCount; ++rank) {
        // The criterion of a rank is the upper bound of category rank - 1. Pooled counts 10, 20,
        // 10 give shares 10.5/41 and 30.5/41, so the criteria start near -0.155 and 1.155, evenly
        // about 0.5.
        below += table.noiseCategories[rank - 1] + table.signalCategories[rank - 1];
        const Real share = (below + kShareCorrection) / (total + 2.0L * kShareCorrection);
        // Stored under the criterion's own number, which may differ from its rank.
        x[objective.firstCriterion() + table.criterionAtRank(rank) - 1] = kStartCentre + InverseNormal(share);
    }
    return x;
}

RatingModelFit FitRatingModel(const RatingTable& table, BinormalVariant variant, const RealVector& start,
                              const FitSettings& settings) {
    const RatingObjective objective(table, variant);
    // Declared outside the lambda because host may refer to it for the whole of FitByWay.
    QuietHost quiet;
    MinimiserHost& host = settings.host != nullptr ? *settings.host : quiet;
    const FitToMaximum found = FitByWay(
        settings.way, objective,
        [&](RealVector& x) {
            return MinimizeNoDiff(ObjectiveFn::bind(objective), objective.parameterCount(), x,
                                  FitTolerances(objective.parameterCount()), host, settings.seed);
        },
        start, start, RatingTableFacts(table, objective));
    const ReachedMaximum& reached = found.reached;
    RatingModelFit fit;
    fit.evaluations = found.evaluations;
    fit.polish = reached.polish;
    fit.kind = reached.kind;
    fit.otherWay = reached.otherWay;
    // Value and parameters all come from the same polished point. Its x[2] is not sigma_s itself
    // but the root of sigma_s less its floor, so sigmaS() has to convert it.
    fit.negLogLik = fit.polish.value;
    fit.muS = objective.muS(fit.polish.x);
    fit.sigmaS = objective.sigmaS(fit.polish.x);
    // Entry 0 of criterionOfRow is skipped, so row i lands in lambda[i - 1]; criterion 0 marks a
    // row merged away.
    for (std::size_t i = 1; i < table.criterionOfRow.size(); ++i) {
        const int criterion = table.criterionOfRow[i];
        fit.lambda.push_back(criterion == 0 ? table.limitOfRow[i] : objective.lambda(fit.polish.x, criterion));
    }
    return fit;
}

}  // namespace quillon
