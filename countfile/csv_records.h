#pragma once
// Records of a comma-separated text with a heading, as spreadsheets and R
// write them: fields separated by commas, a field in double quotes may hold
// commas, line breaks and doubled quotes, lines end in LF, CR LF or a lone
// CR (old Mac OS), a UTF-8 byte-order mark at the start is dropped. Read one
// record at a time, so a file of any length takes the memory of one line.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

// Longest record read: far beyond any line of counts, and it keeps a file
// without line ends (or a stray quote) from filling the memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;  // where the record starts, from 1
};

class CsvRecords {
public:
    explicit CsvRecords(std::istream& in) : in_(in) {}

    // The next record, skipping empty lines; nothing at the end of the text.
    // Raises CsvFormatError for a record longer than kMaxRecordBytes, a quote
    // that is never closed, text after a closing quote, or a NUL byte (no
    // text file holds one).
    std::optional<CsvRecord> Next();

    // The fields read of the record being read when Next raised, the last
    // one perhaps cut short: enough to tell whose record it was.
    const CsvRecord& Partial() const { return record_; }

private:
    int Get();   // the next byte, or the end of the text
    int Peek();  // the same, left to be read
    void SkipByteOrderMark(std::string& field);
    // Whether `c`, just read, ends a line: LF, or CR (taking the LF of a CR LF).
    bool EndsLine(int c);

    std::istream& in_;
    CsvRecord record_;  // the record being read
    int line_ = 1;
    bool started_ = false;  // the first record has been begun
};

}  // namespace quillon
