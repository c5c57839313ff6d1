#include "cli/statistics_text.h"

#include <algorithm>
#include <vector>

#include "analysis/statistics_table/statistics_table.h"
#include "cli/aligned_text.h"

namespace quillon::cli {
namespace {

// Columns of one model's table: the label, then estimate, SE and the two intervals.
constexpr int kTextColumns = 1 + kColumnsPerModel;

// Spaces before a figure's label.
constexpr std::size_t kIndent = 2;

// One model's columns of the table (model 0 equal, 1 unequal variance). The
// rows that hold one text for the whole analysis (the likelihood-ratio test,
// the warnings) leave the unequal-variance columns empty; they are written
// as sentences instead.
std::string ModelTable(const StatisticsTable& table, int model) {
    const int first = model * kColumnsPerModel;
    std::vector<TextRow> rows = {{table.header[1 + first], "Estimate", "SE", "Wald 95% lower", "Wald 95% upper",
                                  "95% CI lower", "95% CI upper"}};
    for (const StatisticsRow& row : table.rows) {
        if (row.sentence || row.cells[kColumnsPerModel].empty()) continue;
        TextRow text(kTextColumns);
        text[0] = std::string(kIndent, ' ') + row.label;
        std::copy_n(row.cells.begin() + first, kColumnsPerModel, text.begin() + 1);
        rows.push_back(text);
    }
    return AlignedRows(rows);
}

std::string AnalysisStatistics(const std::string& heading, const RunStatistics& statistics) {
    const StatisticsTable table = MakeStatisticsTable({StatisticsColumnSet{std::nullopt, statistics}}, '.');
    std::string text = heading + "\n" + ModelTable(table, 0) + ModelTable(table, 1);
    text += English(LikelihoodRatioSentence(statistics, '.')) + "\n";
    for (const std::string& warning : English(statistics.warnings)) text += "Warning: " + warning + "\n";
    return text;
}

}  // namespace

std::string StatisticsText(const FileFit& fit, ModelChoice model) {
    std::string text;
    if (IncludesConditions(model) && fit.run && fit.run->statistics) {
        text += AnalysisStatistics("Statistics of the conditions analysis:", *fit.run->statistics);
    }
    if (fit.rating && fit.rating->analysis) {
        text += AnalysisStatistics("Statistics of the rating analysis:", fit.rating->analysis->statistics);
    }
    return text;
}

}  // namespace quillon::cli
