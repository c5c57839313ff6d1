// The count-file reader on any bytes: it either refuses the text as a whole
// or gives one row per line (stopping at a short line, which it reports),
// and rows of plain cells survive being written and read again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "countfile/count_file_text.h"
#include "tests/countfile/line_count.h"

namespace {

using quillon::CountFileLoad;
using quillon::CountTable;
using quillon::LineCount;

// A cell the writer and the reader agree on: no blanks, control characters
// or commas, no leading quote; a leading UTF-8 byte-order mark would be taken
// for the file's own.
bool PlainCell(std::string_view cell) {
    if (cell.starts_with('"') || cell.starts_with("\xEF\xBB\xBF")) return false;
    return std::none_of(cell.begin(), cell.end(),
                        [](char c) { return c == ',' || static_cast<unsigned char>(c) <= ' '; });
}

bool PlainTable(const CountTable& rows) {
    return std::all_of(rows.begin(), rows.end(), [](const quillon::CountRow& row) {
        return std::all_of(row.begin(), row.end(), PlainCell);
    });
}

// Small, so that the fuzzer meets files past it often.
constexpr std::size_t kRowLimit = 3;

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CountFileLoad load;
    try {
        load = quillon::ReadCountText(text);
    } catch (const quillon::NotTextFileError&) {
        Require(text.find('\0') != std::string_view::npos);
        return 0;
    } catch (const quillon::LineTooLongError&) {
        Require(text.size() > quillon::kMaxLineBytes);
        return 0;
    } catch (const quillon::TooManyFieldsError& error) {
        Require(text.find('\0') == std::string_view::npos);
        Require(error.lineNumber() >= 1 && static_cast<std::size_t>(error.lineNumber()) <= LineCount(text));
        return 0;
    }
    Require(text.find('\0') == std::string_view::npos);
    Require(!load.rows.empty() && !load.pastLimit && load.rowCount == load.rows.size());
    // Under a row limit the same text is held whole, or counted to its last line and not held.
    const CountFileLoad limited = quillon::ReadCountText(text, {kRowLimit, quillon::PastRowLimit::Count});
    if (limited.pastLimit) {
        Require(limited.rows.empty() && limited.rowCount == LineCount(text) && limited.rowCount > kRowLimit);
    } else {
        Require(limited.rows == load.rows && limited.rowCount == load.rowCount);
    }
    if (load.shortLine) {
        Require(load.shortLine->lineNumber() == static_cast<int>(load.rows.size()));
        Require(load.shortLine->missingFieldIndex() >= 0 && load.shortLine->missingFieldIndex() < 4);
        const quillon::CountRow& last = load.rows.back();
        for (int c = load.shortLine->missingFieldIndex(); c < 4; ++c) Require(last[c].empty());
        return 0;
    }
    Require(load.rows.size() == LineCount(text));
    if (PlainTable(load.rows)) {
        const CountFileLoad again = quillon::ReadCountText(quillon::CountFileText(load.rows));
        Require(!again.shortLine && again.rows == load.rows);
    }
    return 0;
}
