#pragma once
// The statistics table as the statistics window shows it, to be read at a
// glance: for each model two columns, "estimate [lower, upper]" (the 95 %
// profile-likelihood interval, the one to report) and the standard error.
// The Wald interval is left to the whole table, which Copy and Save write.

#include "analysis/statistics_table/statistics_table.h"

namespace quillon {

inline constexpr int kGlanceColumnsPerModel = 2;
inline constexpr int kGlanceColumnsPerSet = 2 * kGlanceColumnsPerModel;

// `table` (as MakeStatisticsTable makes it) with each model's six columns
// made two; figures without an error keep their one cell, and the rows of
// a set (the likelihood-ratio test, warnings) their text in the set's first.
// `language`: the one the table was made in.
StatisticsTable AtAGlance(const StatisticsTable& table, PatternWriter language = EnglishPattern);

}  // namespace quillon
