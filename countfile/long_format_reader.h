#pragma once
// Long-format count data: one comma-separated text with a heading line, one
// row of counts per line, and grouping columns whose values name the table
// a row belongs to (participant, condition, ...). The reader hands out one
// table at a time, in the order of the tables' first appearance.
//
// The rows of one table must stand together: a table is complete when a
// row of another one comes, so only one table is held at a time. Rows of a
// table that reappear after another table began are handed out as a table
// of their own that is refused with both places, rather than merged
// silently, and the tables after them are read on; to find them the reader
// keeps every finished table's name with its lines (the name's bytes and
// some 70 more per table; with outer columns only those of the current
// outer values). A table longer than any fit takes is counted, not
// held, so one group of millions of rows takes no more memory than a short
// one.
//
// A record that cannot be read (a NUL byte, a quote never closed, a line of
// another length than the heading) ends the text there. It refuses the
// table it is in: when the fields read of it name another table, the table
// before it is complete and handed out first.

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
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
    // The leading grouping columns whose rows must stand together in their
    // own right (a participant's, whose conditions are the tables): a table
    // is remembered only until their values change, since a later one that
    // shares them is the caller's to refuse.
    std::size_t outer = 0;
};

struct LongFormatTable {
    std::vector<std::string> groupValues;  // in the order of LongFormatColumns::groupBy
    int firstLine = 0;                     // the input line of its first row
    int lastLine = 0;                      // and of its last
    // The rows and the input line of each; both empty once the table has
    // passed the reader's row limit.
    CountTable rows;
    std::vector<int> lines;
    std::size_t rowCount = 0;  // the table's rows in the input, also those past the limit
    int lineBeyondLimit = 0;   // the line of the first row past the limit; 0 within it
    // The first count cell that is no whole number in decimal digits: a
    // table of counts has no use for the grid's hexadecimal forms.
    std::optional<CsvFormatError> badCount;
    // Rows that come again after another table's: none of them is held.
    struct RowsApart {
        CsvFormatError error;  // at the first of them, with both places
        int earlierFirst = 0;  // the lines of the table's rows before
        int earlierLast = 0;
    };
    std::optional<RowsApart> apart;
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
    // for a record of another length than the heading or a malformed record;
    // nothing is read after it.
    std::optional<LongFormatTable> Next();

    // The input column (from 1) of each count column.
    const std::array<int, kCountColumns>& countColumns() const { return countColumns_; }

private:
    void Check(const CsvRecord& record) const;
    std::vector<std::string> GroupValuesOf(const CsvRecord& record) const;
    // Whether record's grouping values are groupValues.
    bool InTable(const CsvRecord& record, const std::vector<std::string>& groupValues) const;
    void Add(LongFormatTable& table, CsvRecord& record) const;
    // Reads the record after the table's last into ahead_; false where it
    // cannot be read but belongs to another table, whose fault is then kept
    // for the next call.
    bool ReadAhead(const LongFormatTable& table);
    // Whether a record cut short by a fault may be one of the table's.
    bool MayBeInTable(const CsvRecord& partial, const LongFormatTable& table) const;

    // Where a finished table's rows were.
    struct Lines {
        int first = 0;
        int last = 0;
    };

    CsvRecords records_;
    std::size_t maxRows_;
    std::size_t fieldCount_ = 0;
    std::vector<int> groupColumns_;  // from 1
    std::array<int, kCountColumns> countColumns_{};
    std::array<std::string, kCountColumns> countHeadings_;  // as the heading line writes them
    std::optional<CsvRecord> ahead_;                        // the first row of the next table
    std::optional<CsvFormatError> fault_;                   // of the record after the table handed out last
    std::unordered_map<std::string, Lines> finished_;       // by TableName, the tables handed out
    std::size_t outer_ = 0;                                 // LongFormatColumns::outer
    std::vector<std::string> outerValues_;                  // of the tables in finished_
};

// One name for a table's grouping values, each led by its length so that no
// two lists of values share it.
std::string TableName(const std::vector<std::string>& values);

// A heading as the reader compares it: without surrounding blanks or tabs, in lower case.
std::string FoldedHeading(const std::string& text);

// Whether `cell` is a whole number in decimal digits: blanks (character 32)
// before an optional sign and at least one digit, as the grid reads decimal
// numbers, and nothing else.
bool IsDecimalWholeNumber(std::string_view cell);

}  // namespace quillon
