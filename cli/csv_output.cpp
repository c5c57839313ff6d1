#include "cli/csv_output.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/statistics_table/table_text.h"
#include "api/model_lines.h"
#include "cli/real_text.h"

namespace quillon::cli {
namespace {

using api::kEstimateSuffixes;
using api::kMostCriteria;
using api::ModelLine;

// An end of a profile interval at the edge of the quantity's range.
constexpr const char* kOpenEnd = "open";

// The derived indices of the ROC: a, b, d_a and Az.
constexpr int kDerivedIndices = 4;

std::string Number(Real value) { return RoundTripText(value).value_or(""); }
std::string Number(const std::optional<Real>& value) { return value ? Number(*value) : std::string(); }

class LineWriter {
public:
    explicit LineWriter(std::vector<std::string>& cells) : cells_(cells) {}

    void Add(std::string cell) { cells_.push_back(std::move(cell)); }

    // The estimate with its error; with no statistics only the value.
    void Add(Real value, const Estimate* estimate) {
        Add(Number(value));
        const bool errors = estimate && estimate->ci95;
        Add(estimate ? Number(estimate->se) : std::string());
        Add(errors ? Number(estimate->ci95->lower) : std::string());
        Add(errors ? Number(estimate->ci95->upper) : std::string());
        const std::optional<ProfileInterval> profile = estimate ? estimate->profile95 : std::nullopt;
        Add(profile ? ProfileEnd(profile->lower) : std::string());
        Add(profile ? ProfileEnd(profile->upper) : std::string());
    }

    static std::string ProfileEnd(const std::optional<Real>& end) { return end ? Number(*end) : kOpenEnd; }

    void AddEmptyEstimate() { cells_.resize(cells_.size() + kEstimateSuffixes.size()); }

private:
    std::vector<std::string>& cells_;
};

// A line that begins with the table's name: the grouping values of a
// long-format table, then the file.
StatisticsRow NamedRow(const FileFit& fit) {
    StatisticsRow row{fit.group.empty() ? fit.path : fit.group.front().value, {}, false};
    for (std::size_t k = 1; k < fit.group.size(); ++k) row.cells.push_back(fit.group[k].value);
    if (!fit.group.empty()) row.cells.push_back(fit.path);
    return row;
}

StatisticsRow Row(const FileFit& fit, const ModelLine& line) {
    StatisticsRow row = NamedRow(fit);
    LineWriter w(row.cells);
    const ModelStatistics* s = line.statistics;
    w.Add(line.analysis);
    w.Add(line.model);
    w.Add(line.polished ? "true" : "false");
    w.Add(std::to_string(line.evaluations));
    w.Add(Number(line.negLogLik));
    w.Add(s ? Number(s->g2) : "");
    w.Add(s ? std::to_string(s->df) : "");
    w.Add(s ? Number(s->pG2) : "");
    w.Add(s ? Number(s->chi2) : "");
    w.Add(s ? Number(s->pChi2) : "");
    w.Add(s ? Number(s->aic) : "");
    w.Add(line.lrTest ? Number(line.lrTest->g2) : "");
    w.Add(line.lrTest ? std::to_string(line.lrTest->df) : "");
    w.Add(line.lrTest ? Number(line.lrTest->p) : "");
    w.Add(line.muS, s ? &s->muS : nullptr);
    w.Add(line.sigmaS, s ? &s->sigmaS : nullptr);
    // a, b, d_a and Az come with the statistics only.
    if (s) {
        for (const Estimate* index : {&s->a, &s->b, &s->dA, &s->az}) w.Add(index->value, index);
    } else {
        for (int k = 0; k < kDerivedIndices; ++k) w.AddEmptyEstimate();
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMostCriteria); ++i) {
        if (i < line.lambda.size()) w.Add(line.lambda[i], s && i < s->lambda.size() ? &s->lambda[i] : nullptr);
        else w.AddEmptyEstimate();
    }
    w.Add("");  // no note
    return row;
}

StatisticsTable EmptyTable(const std::vector<std::string>& groupColumns) {
    StatisticsTable table;
    table.header = groupColumns;
    const std::vector<std::string> columns = api::LineColumns();
    table.header.insert(table.header.end(), columns.begin(), columns.end());
    return table;
}

// The line of a table that the rating analysis found not to be rating data:
// its name, the analysis, no figures, and the reason as the note.
StatisticsRow NotRatingRow(const FileFit& fit) {
    std::vector<std::string> groupColumns;
    for (const GroupValue& value : fit.group) groupColumns.push_back(value.column);
    const std::size_t cells = EmptyTable(groupColumns).header.size() - 1;  // after the label column
    StatisticsRow row = NamedRow(fit);
    row.cells.push_back("rating");
    row.cells.resize(cells - 1);
    row.cells.push_back(fit.rating->notRatingReason);
    return row;
}

}  // namespace

bool IsCsvOutputColumn(const std::string& name) {
    const std::vector<std::string> own = EmptyTable({}).header;
    return std::find(own.begin(), own.end(), name) != own.end();
}

std::string CsvHeading(const std::vector<std::string>& groupColumns) { return TableAsCsv(EmptyTable(groupColumns)); }

std::string CsvLines(const FileFit& fit, ModelChoice model) {
    // The rows alone: a heading of one empty cell, cut off after its line end.
    StatisticsTable table;
    table.header = {std::string()};
    for (const ModelLine& line : api::ModelLines(fit, model)) table.rows.push_back(Row(fit, line));
    if (fit.rating && !fit.rating->analysis) table.rows.push_back(NotRatingRow(fit));
    const std::string text = TableAsCsv(table);
    return text.substr(text.find("\r\n") + 2);
}

}  // namespace quillon::cli
