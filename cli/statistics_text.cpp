#include "cli/statistics_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/statistics_table/statistics_table.h"

namespace quillon::cli {
namespace {

// Columns of one model's table: the label, then estimate, SE and the two intervals.
constexpr int kTextColumns = 1 + kColumnsPerModel;
using TextRow = std::array<std::string, kTextColumns>;

// Spaces before a figure's label, and between the columns.
constexpr std::size_t kIndent = 2;
constexpr std::size_t kGap = 3;

// Characters on screen: UTF-8 continuation bytes take no room of their own.
std::size_t DisplayWidth(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padding(std::size_t width, const std::string& text) {
    return std::string(width - std::min(width, DisplayWidth(text)), ' ');
}

// The rows aligned: the first column to the left, the figures to the right.
std::string AlignedRows(const std::vector<TextRow>& rows) {
    std::array<std::size_t, kTextColumns> widths{};
    for (const TextRow& row : rows) {
        for (int c = 0; c < kTextColumns; ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    std::string text;
    for (const TextRow& row : rows) {
        std::string line = row[0] + Padding(widths[0], row[0]);
        for (int c = 1; c < kTextColumns; ++c) line += std::string(kGap, ' ') + Padding(widths[c], row[c]) + row[c];
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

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
        TextRow text{std::string(kIndent, ' ') + row.label};
        std::copy_n(row.cells.begin() + first, kColumnsPerModel, text.begin() + 1);
        rows.push_back(text);
    }
    return AlignedRows(rows);
}

std::string AnalysisStatistics(const std::string& heading, const RunStatistics& statistics) {
    const StatisticsTable table = MakeStatisticsTable({StatisticsColumnSet{"", statistics}}, '.');
    std::string text = heading + "\n" + ModelTable(table, 0) + ModelTable(table, 1);
    text += LikelihoodRatioSentence(statistics, '.') + "\n";
    for (const std::string& warning : statistics.warnings) text += "Warning: " + warning + "\n";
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
