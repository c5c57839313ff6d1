/*
 * Groups consecutive records with equal grouping values into tables, always holding one record
 * read ahead. The constructor maps headings to column numbers and reads the first row. Each call
 * to Next then starts a table from the record held, adds rows until the one read ahead has other
 * values, and leaves that one for the following call. A fault in the record ahead is raised at
 * once if it may belong to the current table. Otherwise it is stored, the finished table is
 * returned, and the next call raises it.
 */
#include "countfile/long_format_reader.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "toolkit/quoted_text.h"

namespace quillon {
namespace {

// The input column (from 1) headed `name`.
int ColumnOf(const std::vector<std::string>& heading, const std::string& name) {
    const std::string wanted = FoldedHeading(name);
    // Columns count from 1, so 0 can mean that no heading has matched yet.
    int found = 0;
    for (std::size_t k = 0; k < heading.size(); ++k) {
        if (FoldedHeading(heading[k]) != wanted) continue;
        if (found) throw CsvFormatError(1, static_cast<int>(k + 1), "the heading names \"" + name + "\" twice");
        found = static_cast<int>(k + 1);
    }
    if (!found) throw CsvFormatError(1, 0, "the heading has no column \"" + name + "\"");
    return found;
}

// "\"a\", \"b\"": the values of a table's grouping columns.
std::string ShownValues(const std::vector<std::string>& values) {
    std::string shown;
    for (const std::string& value : values) shown += (shown.empty() ? "" : ", ") + QuotedText(value);
    return shown;
}

}  // namespace

// The values "ab", "c" give "2:ab1:c" and "a", "bc" give "1:a2:bc", though both join to "abc".
std::string TableName(const std::vector<std::string>& values) {
    std::string joined;
    for (const std::string& value : values) joined += std::to_string(value.size()) + ":" + value;
    return joined;
}

// The outer count is capped at the number of grouping columns, because Next copies that many
// leading values by iterator. A fault in the first data row is raised from here, as no table
// precedes it.
LongFormatReader::LongFormatReader(std::istream& in, const LongFormatColumns& columns, std::size_t maxRows)
    : records_(in), maxRows_(maxRows), outer_(std::min(columns.outer, columns.groupBy.size())) {
    const std::optional<CsvRecord> heading = records_.Next();
    if (!heading) throw CsvFormatError(1, 0, "there is no heading line");
    fieldCount_ = heading->fields.size();
    for (const std::string& name : columns.groupBy) groupColumns_.push_back(ColumnOf(heading->fields, name));
    for (int k = 0; k < kCountColumns; ++k) {
        countColumns_[k] = ColumnOf(heading->fields, columns.counts[k]);
        countHeadings_[k] = heading->fields[countColumns_[k] - 1];
    }
    ahead_ = records_.Next();
    if (ahead_) Check(*ahead_);
}

bool LongFormatReader::MayBeInTable(const CsvRecord& partial, const LongFormatTable& table) const {
    for (std::size_t k = 0; k < groupColumns_.size(); ++k) {
        const std::size_t field = static_cast<std::size_t>(groupColumns_[k] - 1);
        if (field >= partial.fields.size()) return true;  // not read: it may be the table's
        const std::string& value = partial.fields[field];
        // The last field read may have been cut short, so it only has to be a beginning of the
        // table's value: for "north", a final "no" may match but "so" cannot. Earlier fields are
        // complete and must be equal.
        const bool cut = field + 1 == partial.fields.size();
        if (cut ? !table.groupValues[k].starts_with(value) : value != table.groupValues[k]) return false;
    }
    return true;
}

bool LongFormatReader::ReadAhead(const LongFormatTable& table) {
    try {
        ahead_ = records_.Next();
        if (ahead_) Check(*ahead_);
        return true;
    } catch (const CsvFormatError& error) {
        // A record of the wrong length was read whole; another was cut short where it failed.
        const bool whole = ahead_ && ahead_->line == error.line();
        // When the read itself fails, ahead_ still holds the table's previous row, whose line is
        // smaller than the error's. When Check fails, ahead_ already holds the faulty record, so
        // the lines agree.
        const bool ours = MayBeInTable(whole ? *ahead_ : records_.Partial(), table);
        // With nothing ahead, a call to Next after the fault has been raised returns nothing.
        ahead_.reset();
        if (ours) throw;
        fault_ = error;
        return false;
    }
}

void LongFormatReader::Check(const CsvRecord& record) const {
    const std::size_t fields = record.fields.size();
    if (fields == fieldCount_) return;
    // Points at the first missing or first surplus field: under a heading of 6, a record of 4
    // gives column 5 and one of 8 gives column 7.
    const int column = static_cast<int>(std::min(fields, fieldCount_) + 1);
    throw CsvFormatError(
        record.line, column,
        "the line has " + std::to_string(fields) + " fields, the heading " + std::to_string(fieldCount_));
}

std::vector<std::string> LongFormatReader::GroupValuesOf(const CsvRecord& record) const {
    std::vector<std::string> values;
    // Check has matched the record's length to the heading's, so each column found there is a
    // valid index here.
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
    // Counting goes on past the limit. With a limit of 3, the fourth row notes its line and drops
    // the rows held, and the fifth is only counted.
    if (++table.rowCount > maxRows_) {
        if (table.lineBeyondLimit == 0) {
            table.lineBeyondLimit = record.line;
            // Swapping with an empty temporary releases the memory, whereas clear() would keep the
            // capacity.
            CountTable().swap(table.rows);
            std::vector<int>().swap(table.lines);
        }
        return;
    }
    CountRow row;
    for (int k = 0; k < kCountColumns; ++k) {
        std::string& cell = record.fields[countColumns_[k] - 1];
        // Only the first bad cell is reported; its row is still stored, so rows and lines stay in
        // step.
        if (!table.badCount && !IsDecimalWholeNumber(cell)) {
            table.badCount.emplace(record.line, countColumns_[k],
                                   QuotedText(cell) + " under " + QuotedText(countHeadings_[k]) +
                                       " is not a whole number in decimal digits");
        }
        // The cell is moved out, so the record's count fields must not be read after this.
        row[k] = std::move(cell);
    }
    table.rows.push_back(std::move(row));
    table.lines.push_back(record.line);
}

std::optional<LongFormatTable> LongFormatReader::Next() {
    // The stored fault is cleared before it is thrown, so it is raised once.
    if (fault_) throw *std::exchange(fault_, std::nullopt);
    if (!ahead_) return std::nullopt;
    LongFormatTable table;
    table.groupValues = GroupValuesOf(*ahead_);
    const int firstLine = table.firstLine = ahead_->line;
    const std::vector<std::string> outerValues(table.groupValues.begin(), table.groupValues.begin() + outer_);
    // With one outer column, going from (p1, b) to (p2, a) forgets the tables of p1. With none,
    // both lists are empty and nothing is forgotten.
    if (outerValues != outerValues_) {
        finished_.clear();
        outerValues_ = outerValues;
    }
    const std::string name = TableName(table.groupValues);
    // This iterator is used again after the loop, so finished_ must not change until then.
    const auto earlier = finished_.find(name);
    if (earlier != finished_.end()) {
        const Lines& lines = earlier->second;
        const CsvFormatError error(firstLine, groupColumns_.front(),
                                   "the rows of the table " + ShownValues(table.groupValues) +
                                       " do not stand together: they were on lines " + std::to_string(lines.first) +
                                       "-" + std::to_string(lines.last) +
                                       " and come again after another table; what was written for them covers "
                                       "those lines only; sort the rows by the grouping columns");
        table.apart = LongFormatTable::RowsApart{error, lines.first, lines.last};
    }
    // The record held is the table's first row, so it is taken before any comparison.
    do {
        table.lastLine = ahead_->line;
        if (table.apart) {
            ++table.rowCount;
        } else {
            Add(table, *ahead_);
        }
        // Stops at a fault kept for the next call; this table is complete.
        if (!ReadAhead(table)) break;
    } while (ahead_ && InTable(*ahead_, table.groupValues));
    // A table that comes again keeps its first entry, so a third appearance also names the lines
    // of the first.
    if (earlier == finished_.end()) finished_.emplace(name, Lines{firstLine, table.lastLine});
    return table;
}

std::string FoldedHeading(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    std::string folded = text.substr(first, last - first + 1);
    // tolower is undefined for negative values other than EOF, which a plain char above 127 may
    // be, hence the cast.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool IsDecimalWholeNumber(std::string_view cell) {
    const std::size_t sign = cell.find_first_not_of(' ');
    if (sign == std::string_view::npos) return false;
    // A sign alone leaves no digits and is refused. "  +12" passes, while "12 " and "- 5" fail on
    // the blank.
    const std::string_view digits = cell.substr(sign + (cell[sign] == '+' || cell[sign] == '-' ? 1 : 0));
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace quillon
