#include "countfile/count_file_text.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "countfile/comma_text.h"
#include "countfile/text_line.h"
#include "toolkit/byte_order_mark.h"
#include "toolkit/fields_in_use.h"
#include "toolkit/number_text.h"

namespace quillon {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void CheckStream(const std::istream& in) {
    if (in.bad()) throw InOutError(Said(QUILLON_SENTENCE("CountFile", "Disk read error")));
}

void RejectNul(const std::string& line, int lineNumber) {
    if (line.find('\0') != std::string::npos) throw NotTextFileError(lineNumber);
}

// Reads line `lineNumber`. One that runs on past any count file's length is
// refused there (as no text at all when what was read holds a NUL byte).
void ReadLine(std::istream& in, std::string& line, int lineNumber) {
    const bool whole = GetTextLine(in, line, kMaxLineBytes);
    CheckStream(in);
    if (whole) return;
    RejectNul(line, lineNumber);
    throw LineTooLongError(lineNumber);
}

bool AtEndOfInput(std::istream& in) {
    const bool atEnd = in.peek() == std::istream::traits_type::eof();
    CheckStream(in);
    return atEnd;
}

// The lines after `lineNumber`, read through and counted; a NUL byte
// among them still refuses the file as no text.
std::size_t LinesAfter(std::istream& in, std::size_t lineNumber) {
    std::string line;
    std::size_t count = 0;
    while (!AtEndOfInput(in)) {
        ++count;
        const std::size_t number = std::min<std::size_t>(lineNumber + count, std::numeric_limits<int>::max());
        ReadLine(in, line, static_cast<int>(number));
        RejectNul(line, static_cast<int>(number));
    }
    return count;
}

// A short line, or one of too many fields, ends the load, but a file that is
// no text must still be refused as such: a binary file often has a short or
// a long first line.
void RejectNulInRest(std::istream& in, int lineNumber) { LinesAfter(in, static_cast<std::size_t>(lineNumber)); }

// The rows past the limit, after the `held` rows: none of them is kept.
void PassRowsPastLimit(std::istream& in, std::size_t held, PastRowLimit past, CountFileLoad& load) {
    load.pastLimit = true;
    CountTable().swap(load.rows);
    load.rowCount = held + (past == PastRowLimit::Stop ? 1 : LinesAfter(in, held));
}

}  // namespace

std::string CountFileText(const CountTable& table) {
    std::string text;
    for (const CountRow& row : table) {
        for (int column = 0; column < kCountColumns; ++column) {
            if (column > 0) text += ',';
            text += Trim(row[column]);
        }
        text += kLineEnd;
    }
    return text;
}

CountFileLoad ReadCountFile(std::istream& in, RowLimit limit) {
    CountFileLoad load;
    std::string line;
    int lineNumber = 0;
    // Like the platform's text files, the end is tested only after a line has
    // been read, so an empty input is one empty line.
    do {
        if (load.rows.size() == limit.most) {
            PassRowsPastLimit(in, load.rows.size(), limit.past, load);
            return load;
        }
        ReadLine(in, line, ++lineNumber);
        if (lineNumber == 1 && line.starts_with(kUtf8ByteOrderMark)) {
            line.erase(0, kUtf8ByteOrderMark.size());
        }
        RejectNul(line, lineNumber);

        std::vector<std::string> fields = SplitCommaText(line);
        if (const int used = FieldsInUse(fields); used > kCountColumns) {
            RejectNulInRest(in, lineNumber);
            throw TooManyFieldsError(lineNumber, used, line);
        }
        CountRow& row = load.rows.emplace_back();
        std::size_t filled = std::min<std::size_t>(fields.size(), kCountColumns);
        std::move(fields.begin(), fields.begin() + filled, row.begin());
        if (filled < kCountColumns) {
            load.shortLine.emplace(lineNumber, static_cast<int>(filled), line);
            RejectNulInRest(in, lineNumber);
            break;
        }
    } while (!AtEndOfInput(in));
    load.rowCount = load.rows.size();
    return load;
}

CountFileLoad ReadCountText(std::string_view text, RowLimit limit) {
    std::istringstream in{std::string(text)};
    return ReadCountFile(in, limit);
}

}  // namespace quillon
