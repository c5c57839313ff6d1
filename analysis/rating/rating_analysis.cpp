/*
 * Turns a count table into two fitted and compared rating models, or into the reason why it cannot
 * be rating data. The recognised table feeds the start vectors, the fits and the assessment in
 * turn. The assessment reads the fits' polished points, and its criteria are spread over the table
 * rows last.
 */
#include "analysis/rating/rating_analysis.h"

#include <vector>

#include "analysis/rating/rating_objective.h"

namespace quillon {

namespace {

// The statistics' criteria, one per distinct row, spread over the table rows.
void CriteriaByRow(const RatingTable& table, ModelStatistics& statistics) {
    // Built apart because the loop still looks up statistics.lambda by criterion number: rows with
    // criteria 0, 1, 1, 2 turn {λ1, λ2} into {limit, λ1, λ1, λ2}. A limit has no errors to report.
    // A second call would index the row list as if it were the criterion list.
    std::vector<Estimate> byRow;
    for (std::size_t i = 1; i < table.criterionOfRow.size(); ++i) {
        const int criterion = table.criterionOfRow[i];
        byRow.push_back(criterion == 0 ? Estimate{table.limitOfRow[i], {}, {}, {}}
                                       : statistics.lambda[static_cast<std::size_t>(criterion) - 1]);
    }
    statistics.lambda = byRow;
}

}  // namespace

RatingOutcome AnalyseRating(const FitData& data, const FitSettings& equal, const FitSettings& unequal) {
    RatingRecognition recognition = RecogniseRating(data);
    RatingOutcome outcome;
    if (!recognition.table) {
        outcome.notRatingReason = recognition.reason;
        return outcome;
    }
    outcome.analysis.emplace();
    RatingAnalysis& analysis = *outcome.analysis;
    analysis.table = std::move(*recognition.table);
    const RatingTable& table = analysis.table;
    // Both vectors are built before the first fit because RatingStartVector is what raises
    // TooManyCriteriaError.
    const RealVector equalStart = RatingStartVector(table, BinormalVariant::Equal);
    const RealVector unequalStart = RatingStartVector(table, BinormalVariant::Unequal);
    analysis.equal = FitRatingModel(table, BinormalVariant::Equal, equalStart, equal);
    analysis.unequal = FitRatingModel(table, BinormalVariant::Unequal, unequalStart, unequal);
    analysis.statistics = AssessModels(RatingObjective(table, BinormalVariant::Equal), analysis.equal.polish,
                                       RatingObjective(table, BinormalVariant::Unequal), analysis.unequal.polish);
    if (table.mergeNote) {
        analysis.statistics.warnings.insert(analysis.statistics.warnings.begin(), *table.mergeNote);
    }
    CriteriaByRow(table, analysis.statistics.equal.statistics);
    CriteriaByRow(table, analysis.statistics.unequal.statistics);
    return outcome;
}

}  // namespace quillon
