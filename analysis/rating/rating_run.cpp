/*
 * Builds a RunResult by taking the counts and correction flags from the finished run and the fits,
 * reports, warnings and statistics from the rating analysis. Each model's fit is first converted
 * to a FitOutcome, then its report and warnings are made from the same fit.
 */
#include "analysis/rating/rating_run.h"

#include <tuple>

#include "analysis/rating/rating_objective.h"

namespace quillon {
namespace {

// A rating fit as the run holds a fit; its vector has one criterion per
// distinct row, its estimates one per table row.
FitOutcome AsRunFit(const RatingTable& table, BinormalVariant variant, const RatingModelFit& fit) {
    FitOutcome outcome;
    // Assigns only the FitEstimates part, so the remaining members have to be copied one by one
    // below.
    static_cast<FitEstimates&>(outcome) = fit;
    outcome.x = fit.polish.x;
    // Counts distinct criteria, not table rows: five rows with one repeat and nothing merged give
    // mu_s, t and four criteria, so 6 for Unequal.
    outcome.n = RatingObjective(table, variant).parameterCount();
    outcome.negLogLik = fit.negLogLik;
    outcome.evaluations = fit.evaluations;
    outcome.polish = fit.polish;
    outcome.kind = fit.kind;
    outcome.otherWay = fit.otherWay;
    return outcome;
}

}  // namespace

// The run's own fits, warnings and error are not carried over.
RunResult RatingRun(const RunResult& run, const RatingAnalysis& rating, char decimalSeparator) {
    RunResult shown;
    shown.data = run.data;
    shown.corrected = run.corrected;
    shown.drawingStarted = run.drawingStarted;
    shown.notes.push_back(Said(kRatingAnalysisName));
    if (rating.table.mergeNote) shown.notes.push_back(*rating.table.mergeNote);
    // The tuples hold pointers into `shown`, so the loop fills its members in place; Equal comes
    // first, which keeps the warnings in the order of the fits.
    for (const auto& [variant, fit, outcome, report] :
         {std::tuple{BinormalVariant::Equal, &rating.equal, &shown.equal, &shown.equalReport},
          std::tuple{BinormalVariant::Unequal, &rating.unequal, &shown.unequal, &shown.unequalReport}}) {
        *outcome = AsRunFit(rating.table, variant, *fit);
        *report = MakeFitReport(*fit, variant, decimalSeparator);
        for (Sentence& sentence : ModelSentences(variant, FitNotes(fit->polish))) {
            shown.warnings.push_back(std::move(sentence));
        }
    }
    shown.statistics = rating.statistics;
    return shown;
}

}  // namespace quillon
