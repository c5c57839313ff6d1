#pragma once
// What the statistics window of one analysis run shows: the conditions
// analysis of the run and, for a table that can be rating data, the rating
// analysis beside it, with a sentence saying which suits which design.
// Free of any window toolkit.

#include <optional>
#include <string>
#include <vector>

#include "analysis/rating/rating_analysis.h"
#include "analysis/run/analysis_run.h"
#include "analysis/statistics/run_statistics.h"
#include "analysis/statistics_table/statistics_table.h"
#include "model/fit_data.h"

namespace quillon {

struct StatisticsContent {
    // The counts of the table's rows 1..NData (the rest is not read).
    FitData data;
    // One set of columns per analysis of the table, at least one; the
    // picture shows the curves of the first.
    std::vector<StatisticsColumnSet> analyses;
    // A sentence above the table (which analysis suits which design of
    // experiment).
    std::optional<Sentence> note;
    // The rating analysis whose statistics show, for the result window to
    // draw; empty when the table is not rating data or its analysis failed.
    std::optional<RatingAnalysis> rating;
};

// Titles of the two analyses' columns when both show.
inline constexpr SentencePattern kConditionsTitle = QUILLON_SENTENCE("Statistics", "Conditions");
inline constexpr SentencePattern kRatingTitle = QUILLON_SENTENCE("Statistics", "Rating");

// The note above a table that shows both analyses.
inline constexpr SentencePattern kDesignNote = QUILLON_SENTENCE(
    "Statistics",
    "Rows that are separate yes/no conditions (each its own block of trials): read the Conditions columns. "
    "Rows that are the cumulated criteria of one rating experiment (every row counts the same trials): "
    "read the Rating columns.");

// The note when the rating analysis failed.
inline constexpr SentencePattern kRatingFailure = QUILLON_SENTENCE("Statistics", "Rating analysis stopped: %1");

// The run's counts `data` and its statistics `conditions` (both fits made),
// and the rating analysis of the same counts when they qualify: its two fits
// report to the hosts of `ratingEqual` and `ratingUnequal`. A table that does
// not qualify shows the conditions analysis alone, with the reason as the
// note. A rating fit that fails (a flat likelihood ends in a floating-point
// fault, too many criteria, a failed decomposition) leaves the conditions
// analysis alone as well, with the failure as the note.
StatisticsContent StatisticsOfRun(const FitData& data, const RunStatistics& conditions, const FitSettings& ratingEqual,
                                  const FitSettings& ratingUnequal);

}  // namespace quillon
