#pragma once
// The rating analysis of a count table: whether it can be rating data, and
// if so both binormal models fitted to its rating categories by the
// multinomial likelihood, with the same statistics as the conditions
// analysis. A front end runs it beside the conditions analysis on the same
// counts (the FitData of the analysis run, after ReadCountTable).

#include <optional>
#include <string>

#include "analysis/rating/rating_fit.h"
#include "analysis/rating/rating_table.h"
#include "analysis/run/analysis_run.h"
#include "analysis/statistics/run_statistics.h"
#include "model/fit_data.h"

namespace quillon {

struct RatingAnalysis {
    RatingTable table;
    RatingModelFit equal;
    RatingModelFit unequal;
    // Both models assessed and compared as in the conditions analysis: G²
    // and χ² against the saturated multinomials with df = 2·criteria -
    // parameters, standard errors, a, b, d_a, Az, the likelihood-ratio test
    // and the warnings. The criteria (lambda) are per table row, as in
    // RatingModelFit; rows that repeat the row above share one.
    RunStatistics statistics;
};

struct RatingOutcome {
    // Empty when the table is not rating data.
    std::optional<RatingAnalysis> analysis;
    // Why not, in one sentence (written in English: `notRatingText()`);
    // none when the analysis ran.
    std::optional<Sentence> notRatingReason;
    std::string notRatingText() const { return notRatingReason ? English(*notRatingReason) : std::string(); }
};

// Recognises the table, then fits the equal-variance and the
// unequal-variance model in this order. A table with more distinct criteria
// than a model's vector holds (19 equal, 18 unequal) raises
// TooManyCriteriaError before either fit starts. Errors of a fit pass to
// the caller as in the conditions fit: an empty category at either end (or
// all Signal trials in one category) leaves the likelihood flat in a
// criterion (or in mu_s), and the minimiser's searches along it end in
// OverflowError.
RatingOutcome AnalyseRating(const FitData& data, const FitSettings& equal, const FitSettings& unequal);

}  // namespace quillon
