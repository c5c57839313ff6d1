#pragma once
// The rating analysis of a run's table in the run's own form, so that the
// result window shows it as it shows the conditions analysis: the run's
// points, the rating fits' lines, reports and accounts, led by the lines
// that name the analysis and the categories it merged. The picture, the
// page, the figure and the copied report are drawn and written from it as
// from the conditions run.

#include "analysis/rating/rating_analysis.h"
#include "analysis/run/analysis_run.h"

namespace quillon {

// Names the rating analysis wherever it is shown apart from the conditions analysis.
inline constexpr SentencePattern kRatingAnalysisName =
    QUILLON_SENTENCE("Rating", "Rating analysis (the rows as the criteria of one rating experiment)");

// `rating` is the rating analysis of `run`'s counts; the reports' numbers
// take `decimalSeparator`.
RunResult RatingRun(const RunResult& run, const RatingAnalysis& rating, char decimalSeparator);

}  // namespace quillon
