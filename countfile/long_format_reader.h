#pragma once
// Long-format count data: one comma-separated text with a heading line, one
// row of counts per line, and grouping columns whose values name the table
// a row belongs to (participant, condition, ...). The reader hands out one
// table at a time, in the order of the tables' first appearance.
//
// The rows of one table must stand together: a table is complete when a
// row of another one comes, so only one table is held at a time. A table
// whose rows reappear after another table began is refused with its line,
// rather than split silently into two; to find it the reader keeps a 64-bit
// hash of every finished table's name (8 bytes and the set's overhead per
// table). A table longer than any fit takes is counted, not held, so one
// group of millions of rows takes no more memory than a short one.

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "countfile/csv_format_error.h"
#include "countfile/csv_records.h"
#include "model/count_row.h"

namespace quillon {

// The count columns' headings unless others are named, matched in any case.
inline const std::array<std::string, kCountColumns> kLongFormatCountHeadings = {"yes_noise", "no_noise", "yes_signal",
                                                                                "no_signal"};

struct LongFormatColumns {
    std::vector<std::string> groupBy;  // the grouping columns' headings, at least one
    std::array<std::string, kCountColumns> counts = kLongFormatCountHeadings;
};

struct LongFormatTable {
    std::vector<std::string> groupValues;  // in the order of LongFormatColumns::groupBy
    // The rows and the input line of each; both empty once the table has
    // passed the reader's row limit.
    CountTable rows;
    std::vector<int> lines;
    std::size_t rowCount = 0;  // the table's rows in the input, also those past the limit
    int lineBeyondLimit = 0;   // the line of the first row past the limit; 0 within it
    // The first count cell that is no whole number in decimal digits: a
    // table of counts has no use for the grid's hexadecimal forms.
    std::optional<CsvFormatError> badCount;
};

class LongFormatReader {
public:
    // Reads the heading line and finds the named columns (headings compared
    // without regard to case or surrounding blanks). A table of more than
    // `maxRows` rows is refused (see LongFormatTable). Raises CsvFormatError
    // at line 1 for a missing heading line, or a column missing or named twice.
    LongFormatReader(std::istream& in, const LongFormatColumns& columns, std::size_t maxRows);

    // The next table, or nothing at the end of the text. Raises
    // CsvFormatError (with the line, and the column where one is at fault)
    // for a record of another length than the heading, a malformed record,
    // or a table whose rows do not stand together.
    std::optional<LongFormatTable> Next();

    // The input column (from 1) of each count column.
    const std::array<int, kCountColumns>& countColumns() const { return countColumns_; }

private:
    void Check(const CsvRecord& record) const;
    std::vector<std::string> GroupValuesOf(const CsvRecord& record) const;
    // Whether record's grouping values are groupValues.
    bool InTable(const CsvRecord& record, const std::vector<std::string>& groupValues) const;
    void Add(LongFormatTable& table, CsvRecord& record) const;

    CsvRecords records_;
    std::size_t maxRows_;
    std::size_t fieldCount_ = 0;
    std::vector<int> groupColumns_;  // from 1
    std::array<int, kCountColumns> countColumns_{};
    std::array<std::string, kCountColumns> countHeadings_;  // as the heading line writes them
    std::optional<CsvRecord> ahead_;                        // the first row of the next table
    std::unordered_set<std::size_t> finished_;              // hashes of the names of the tables handed out
};

// A heading as the reader compares it: without surrounding blanks or tabs, in lower case.
std::string FoldedHeading(const std::string& text);

// Whether `cell` is a whole number in decimal digits: blanks (character 32)
// before an optional sign and at least one digit, as the grid reads decimal
// numbers, and nothing else.
bool IsDecimalWholeNumber(std::string_view cell);

}  // namespace quillon
