/*
 * Writes a statistics table as delimited text. Both formats share JoinTable, which fixes the order
 * of lines and fields, and differ in separator, line end and the function that makes a field fit
 * its format.
 */
#include "analysis/statistics_table/table_text.h"

#include <functional>
#include <string_view>

namespace quillon {

namespace {

using FieldWriter = std::function<void(std::string& out, std::string_view field)>;

// Every line of the table (heading first), its fields written by `field`,
// separated by `separator` and ended by `lineEnd`.
std::string JoinTable(const StatisticsTable& table, char separator, std::string_view lineEnd,
                      const FieldWriter& field) {
    std::string out;
    auto line = [&](std::string_view first, const std::vector<std::string>& rest) {
        field(out, first);
        for (const std::string& cell : rest) {
            out += separator;
            field(out, cell);
        }
        out += lineEnd;
    };
    // The heading must hold at least the label column's entry, since front() is undefined on an
    // empty vector. Rows are written with the cells they have; none are padded.
    line(table.header.front(), {table.header.begin() + 1, table.header.end()});
    for (const StatisticsRow& row : table.rows) line(row.label, row.cells);
    return out;
}

void WriteTabField(std::string& out, std::string_view field) {
    // Replaced one for one, so a CR LF pair becomes two blanks.
    for (const char c : field) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

void WriteCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // Doubles a quote inside the field: a "b" is written as "a ""b""".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string TableAsTabText(const StatisticsTable& table) { return JoinTable(table, '\t', "\n", WriteTabField); }

std::string TableAsCsv(const StatisticsTable& table) { return JoinTable(table, ',', "\r\n", WriteCsvField); }

}  // namespace quillon
