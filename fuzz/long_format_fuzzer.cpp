// The long-format reader on any bytes, grouped by the column "g": it gives
// tables that are whole (no group split or merged, rows past the limit
// counted and not held, rows that come back after another table's refused
// with the lines of the first, every count cell that is no decimal whole
// number named), perhaps followed by a refusal with a place in the text; and
// those tables, written back with every field quoted, read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "countfile/long_format_reader.h"

namespace {

using quillon::CountRow;
using quillon::CsvFormatError;
using quillon::LongFormatColumns;
using quillon::LongFormatReader;
using quillon::LongFormatTable;

// Small, so that the fuzzer meets tables past the limit often.
constexpr std::size_t kMaxRows = 3;

const LongFormatColumns kColumns{{"g"}, quillon::kLongFormatCountHeadings};

void Require(bool condition) {
    if (!condition) std::abort();
}

// The tables before the reader's refusal, if any; `refused` says whether it came.
std::vector<LongFormatTable> ReadAll(const std::string& text, bool& refused) {
    std::istringstream in(text);
    std::vector<LongFormatTable> tables;
    refused = false;
    try {
        LongFormatReader reader(in, kColumns, kMaxRows);
        while (std::optional<LongFormatTable> table = reader.Next()) tables.push_back(std::move(*table));
    } catch (const CsvFormatError& error) {
        Require(error.line() >= 1 && error.column() >= 0);
        refused = true;
    }
    return tables;
}

std::string Quoted(std::string_view field) {
    std::string quoted = "\"";
    for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The tables within the limit as a text of our own: every field quoted, CR LF line ends.
std::string Requoted(const std::vector<LongFormatTable>& tables) {
    std::string text = "\"g\"";
    for (const std::string& heading : quillon::kLongFormatCountHeadings) text += "," + Quoted(heading);
    text += "\r\n";
    for (const LongFormatTable& table : tables) {
        for (const CountRow& row : table.rows) {
            text += Quoted(table.groupValues.front());
            for (const std::string& cell : row) text += "," + Quoted(cell);
            text += "\r\n";
        }
    }
    return text;
}

void CheckTable(const LongFormatTable& table) {
    Require(table.groupValues.size() == 1 && table.rowCount >= 1);
    Require(table.firstLine >= 2 && table.lastLine >= table.firstLine);
    if (table.apart) {
        Require(table.rows.empty() && table.lines.empty() && !table.badCount);
        Require(table.apart->error.line() == table.firstLine && table.apart->earlierLast < table.firstLine);
        return;
    }
    if (table.rowCount > kMaxRows) {
        Require(table.lineBeyondLimit > 0 && table.rows.empty() && table.lines.empty());
        return;
    }
    Require(table.lineBeyondLimit == 0 && table.rows.size() == table.rowCount);
    Require(table.lines.size() == table.rows.size());
    for (std::size_t k = 1; k < table.lines.size(); ++k) Require(table.lines[k] > table.lines[k - 1]);
    bool allDecimal = true;
    for (const CountRow& row : table.rows) {
        for (const std::string& cell : row) allDecimal = allDecimal && quillon::IsDecimalWholeNumber(cell);
    }
    Require(allDecimal == !table.badCount);
    if (table.badCount) Require(table.badCount->line() >= table.lines.front() && table.badCount->column() >= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool refused = false;
    const std::vector<LongFormatTable> tables = ReadAll(text, refused);
    if (!refused) Require(text.find('\0') == std::string::npos);
    // A group comes again only as rows apart, naming where it was first.
    std::map<std::string, const LongFormatTable*> first;
    for (const LongFormatTable& table : tables) {
        CheckTable(table);
        const auto [earlier, isNew] = first.emplace(table.groupValues.front(), &table);
        Require(isNew != table.apart.has_value());
        if (!isNew) {
            Require(table.apart->earlierFirst == earlier->second->firstLine);
            Require(table.apart->earlierLast == earlier->second->lastLine);
        }
    }

    // Doubled quotes could carry a record of our own past the reader's limit.
    if (text.size() > quillon::kMaxRecordBytes / 2) return 0;
    std::vector<LongFormatTable> held;
    for (const LongFormatTable& table : tables) {
        if (table.rowCount <= kMaxRows && !table.apart) held.push_back(table);
    }
    const std::vector<LongFormatTable> again = ReadAll(Requoted(held), refused);
    Require(!refused && again.size() == held.size());
    for (std::size_t k = 0; k < held.size(); ++k) {
        Require(again[k].groupValues == held[k].groupValues && again[k].rows == held[k].rows);
        Require(again[k].badCount.has_value() == held[k].badCount.has_value());
    }
    return 0;
}
