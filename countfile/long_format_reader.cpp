/*
 * Cuts a headed comma-separated text into tables, one for each run of neighbouring rows with equal
 * grouping values. The constructor turns the wanted headings into column numbers and reads one
 * data record ahead. Next() builds a table from that record onwards and leaves the first row of
 * the following table in `ahead_` for the next call, so only one table's rows are gathered at a
 * time.
 */
#include "countfile/long_format_reader.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "toolkit/quoted_text.h"

namespace quillon {
namespace {

// The input column (from 1) headed `name`.
int ColumnOf(const std::vector<std::string>& heading, const std::string& name) {
    const std::string wanted = FoldedHeading(name);
    // Columns count from 1, so 0 can mean "not found yet".
    int found = 0;
    for (std::size_t k = 0; k < heading.size(); ++k) {
        if (FoldedHeading(heading[k]) != wanted) continue;
        if (found) throw CsvFormatError(1, static_cast<int>(k + 1), "the heading names \"" + name + "\" twice");
        found = static_cast<int>(k + 1);
    }
    if (!found) throw CsvFormatError(1, 0, "the heading has no column \"" + name + "\"");
    return found;
}

// One name for a table's grouping values, each led by its length so that no
// two lists of values share it.
std::size_t NameHash(const std::vector<std::string>& values) {
    std::string joined;
    // "ab", "c" gives "2:ab1:c" while "a", "bc" gives "1:a2:bc"; plain joining would give "abc"
    // for both.
    for (const std::string& value : values) joined += std::to_string(value.size()) + ":" + value;
    return std::hash<std::string>{}(joined);
}

}  // namespace

LongFormatReader::LongFormatReader(std::istream& in, const LongFormatColumns& columns, std::size_t maxRows)
    : records_(in), maxRows_(maxRows) {
    const std::optional<CsvRecord> heading = records_.Next();
    if (!heading) throw CsvFormatError(1, 0, "there is no heading line");
    fieldCount_ = heading->fields.size();
    for (const std::string& name : columns.groupBy) groupColumns_.push_back(ColumnOf(heading->fields, name));
    for (int k = 0; k < kCountColumns; ++k) {
        countColumns_[k] = ColumnOf(heading->fields, columns.counts[k]);
        countHeadings_[k] = heading->fields[countColumns_[k] - 1];
    }
    // A faulty first data row therefore throws from the constructor; a heading alone leaves
    // `ahead_` empty and Next() returns nothing.
    ahead_ = records_.Next();
    if (ahead_) Check(*ahead_);
}

void LongFormatReader::Check(const CsvRecord& record) const {
    const std::size_t fields = record.fields.size();
    if (fields == fieldCount_) return;
    // The first missing or surplus field: under a heading of 6, a line of 4 gives column 5 and a
    // line of 8 gives column 7.
    const int column = static_cast<int>(std::min(fields, fieldCount_) + 1);
    throw CsvFormatError(
        record.line, column,
        "the line has " + std::to_string(fields) + " fields, the heading " + std::to_string(fieldCount_));
}

std::vector<std::string> LongFormatReader::GroupValuesOf(const CsvRecord& record) const {
    std::vector<std::string> values;
    for (int column : groupColumns_) values.push_back(record.fields[column - 1]);
    return values;
}

bool LongFormatReader::InTable(const CsvRecord& record, const std::vector<std::string>& groupValues) const {
    for (std::size_t k = 0; k < groupColumns_.size(); ++k) {
        if (record.fields[groupColumns_[k] - 1] != groupValues[k]) return false;
    }
    return true;
}

void LongFormatReader::Add(LongFormatTable& table, CsvRecord& record) const {
    // Rows past the limit are still counted but not stored or checked. With a limit of 3, the
    // fourth row sets `lineBeyondLimit` and drops the three held.
    if (++table.rowCount > maxRows_) {
        if (table.lineBeyondLimit == 0) {
            table.lineBeyondLimit = record.line;
            // Swapping with an empty temporary gives the memory back, which clear() need not do.
            CountTable().swap(table.rows);
            std::vector<int>().swap(table.lines);
        }
        return;
    }
    CountRow row;
    for (int k = 0; k < kCountColumns; ++k) {
        std::string& cell = record.fields[countColumns_[k] - 1];
        // Only the table's first bad count is noted, and its row is kept. The test must precede
        // the move below, which empties the cell.
        if (!table.badCount && !IsDecimalWholeNumber(cell)) {
            table.badCount.emplace(record.line, countColumns_[k],
                                   QuotedText(cell) + " under " + QuotedText(countHeadings_[k]) +
                                       " is not a whole number in decimal digits");
        }
        row[k] = std::move(cell);
    }
    table.rows.push_back(std::move(row));
    table.lines.push_back(record.line);
}

std::optional<LongFormatTable> LongFormatReader::Next() {
    if (!ahead_) return std::nullopt;
    LongFormatTable table;
    table.groupValues = GroupValuesOf(*ahead_);
    // The name is entered when a table begins, so for groups A, B, A the second A is refused at
    // its first row. Without grouping columns one table takes every row, so front() below is never
    // reached on an empty list.
    if (!finished_.insert(NameHash(table.groupValues)).second) {
        std::string shown;
        for (const std::string& value : table.groupValues) shown += (shown.empty() ? "" : ", ") + QuotedText(value);
        throw CsvFormatError(ahead_->line, groupColumns_.front(),
                             "the rows of the table " + shown +
                                 " do not stand together: it began before another table; sort the rows by the "
                                 "grouping columns");
    }
    Add(table, *ahead_);
    for (ahead_ = records_.Next(); ahead_; ahead_ = records_.Next()) {
        // Must come before InTable, which indexes the fields without a bounds check.
        Check(*ahead_);
        if (!InTable(*ahead_, table.groupValues)) break;
        Add(table, *ahead_);
    }
    return table;
}

std::string FoldedHeading(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    std::string folded = text.substr(first, last - first + 1);
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Leading blanks and one sign may precede the digits: " +12" passes, while "12 ", "-" and "1.0"
// fail. Length is not limited, so a passing cell may still overflow an int.
bool IsDecimalWholeNumber(std::string_view cell) {
    const std::size_t sign = cell.find_first_not_of(' ');
    if (sign == std::string_view::npos) return false;
    const std::string_view digits = cell.substr(sign + (cell[sign] == '+' || cell[sign] == '-' ? 1 : 0));
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace quillon
