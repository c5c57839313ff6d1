#pragma once
// Reading and writing the count file's text: one line per data row, the four
// counts separated by commas, CR LF after every line.

#include <cstddef>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "countfile/count_file_errors.h"
#include "model/count_row.h"

namespace quillon {

// The text of the count file for `table`: each cell trimmed of characters at
// or below the blank, cells joined by commas, every line ended by CR LF.
// Nothing is quoted.
std::string CountFileText(const CountTable& table);

// What a load produced. On a short line the load stops there: `rows` holds
// the rows before it and the short line's own row (with the fields it had,
// the others empty), and `shortLine` the error to show after the caller has
// put the rows into its table.
//
// A file of more rows than the reader's limit is no table its caller takes:
// `rows` is then empty, and `rowCount` says how many there were.
struct CountFileLoad {
    CountTable rows;
    std::optional<ShortLineError> shortLine;
    std::size_t rowCount = 0;  // the file's rows, also those past the limit
    bool pastLimit = false;    // the file has more rows than the limit
};

// What the reader does with the lines past its row limit: counts them to
// the end of the input (looking for a NUL byte only), or stops at the first.
enum class PastRowLimit { Count, Stop };

struct RowLimit {
    std::size_t most = std::numeric_limits<std::size_t>::max();
    PastRowLimit past = PastRowLimit::Count;
};

// Reads count-file text from `in` in one pass, a line at a time. A line ends
// at LF, CR LF or a lone CR (as GetTextLine reads it); the last line needs no
// line end; an empty input counts as one empty line. A UTF-8 byte-order mark at the start is skipped. Empty
// fields beyond the fourth are ignored. Raises TooManyFieldsError for a line
// with a count beyond the fourth, NotTextFileError for a NUL byte
// anywhere in the input (also after a short line) and InOutError when the
// stream fails, LineTooLongError for a line longer than kMaxLineBytes;
// then nothing is returned.
//
// At most `limit.most` rows are held, so a file of millions of lines takes
// the memory of one line; past them the lines are only counted (or not read
// at all), and `pastLimit` is set.
CountFileLoad ReadCountFile(std::istream& in, RowLimit limit = {});

// The same over a text in memory.
CountFileLoad ReadCountText(std::string_view text, RowLimit limit = {});

}  // namespace quillon
