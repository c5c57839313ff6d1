#pragma once
// The statistics of an analysis run as a table of texts, for the statistics
// window, the clipboard and CSV files: one row per figure, and for each
// analysis and model six columns (estimate, standard error, lower and upper
// end of the 95 % Wald interval, lower and upper end of the 95 %
// profile-likelihood interval). Figures without an error (the objective,
// G², df, p, AIC, the likelihood-ratio test) fill the estimate column only.
//
// An analysis is one set of columns; the conditions analysis alone gives
// 1 + 12 columns, a rating analysis beside it another 12 (its criteria
// Lambda are per table row too, so the rows line up).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/statistics/run_statistics.h"

namespace quillon {

struct StatisticsColumnSet {
    // Leads the headings of the set's columns ("Rating: equal variance");
    // none for a table of one analysis ("Equal variance").
    std::optional<SentencePattern> title;
    RunStatistics statistics;
};

struct StatisticsRow {
    std::string label;
    // One per column after the label column.
    std::vector<std::string> cells;
    // A sentence (a warning) rather than a figure: it stands in the first
    // column of its set, and a window may let it run over the set's columns.
    bool sentence = false;
};

struct StatisticsTable {
    std::vector<std::string> header;  // the label column's heading, then one per column
    std::vector<StatisticsRow> rows;

    // Columns after the label column.
    int dataColumns() const { return static_cast<int>(header.size()) - 1; }
};

// Columns per set: estimate, SE, Wald 95 % CI lower and upper, and the
// profile-likelihood 95 % CI lower and upper, for each model.
inline constexpr int kColumnsPerModel = 6;
inline constexpr int kColumnsPerSet = 2 * kColumnsPerModel;

// What stands where a figure cannot be given, and where the model holds a
// quantity fixed (sigma_s and b of the equal-variance model have no error).
inline constexpr SentencePattern kNotEstimable = QUILLON_SENTENCE("Statistics", "not estimable");
inline constexpr SentencePattern kFixed = QUILLON_SENTENCE("Statistics", "fixed");
// An end of a profile-likelihood interval that the likelihood never
// crosses: the interval reaches the edge of the quantity's range.
inline constexpr SentencePattern kOpenEnd = QUILLON_SENTENCE("Statistics", "open");

// Numbers in the general format with 5 significant digits and
// `decimalSeparator`, as the window and the clipboard show them; the
// headings, labels and sentences in `language`.
StatisticsTable MakeStatisticsTable(const std::vector<StatisticsColumnSet>& sets, char decimalSeparator,
                                    PatternWriter language = EnglishPattern);

// The table for a CSV file that other programs read: numbers with 17
// significant digits (all a double keeps) and the point, and an empty cell
// where the model holds a quantity fixed.
StatisticsTable MakeStatisticsCsvTable(const std::vector<StatisticsColumnSet>& sets);

// One plain sentence on the likelihood-ratio test of equal against unequal
// variance, with its figures or why it is missing.
Sentence LikelihoodRatioSentence(const RunStatistics& statistics, char decimalSeparator);

}  // namespace quillon
