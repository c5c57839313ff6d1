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

using api::ModelLine;

// An end of a profile interval at the edge of the quantity's range.
constexpr const char* kOpenEnd = "open";

std::string Number(Real value) { return RoundTripText(value).value_or(""); }

std::string CellText(const api::LineCell& cell) {
    switch (cell.type) {
        case api::LineCell::Type::Empty: return "";
        case api::LineCell::Type::Number: return Number(cell.value);
        case api::LineCell::Type::Whole: return std::to_string(static_cast<std::int64_t>(cell.value));
        case api::LineCell::Type::Flag: return cell.value != 0.0L ? "true" : "false";
        case api::LineCell::Type::Open: return kOpenEnd;
    }
    return "";
}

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
    row.cells.push_back(line.analysis);
    row.cells.push_back(line.model);
    for (const api::LineCell& cell : api::LineCells(line)) row.cells.push_back(CellText(cell));
    row.cells.push_back("");  // no note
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
    row.cells.push_back(fit.rating->notRatingText());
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
