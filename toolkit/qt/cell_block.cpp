/*
 * Turns clipboard text into rows of trimmed cells and back. ParseCellBlock picks one separator for
 * the whole text, cuts it into lines and hands each to SplitLine.
 */
#include "toolkit/qt/cell_block.h"

#include "toolkit/number_text.h"

namespace quillon {
namespace {

std::vector<std::string> SplitLine(std::string_view line, char separator) {
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        // Without a further separator `end` is npos, and substr cuts the oversized length at the
        // end of the line. "1,,3" gives three cells, the middle one empty, and an empty line gives
        // one empty cell.
        cells.push_back(Trim(line.substr(start, end - start)));
        if (end == std::string_view::npos) return cells;
        start = end + 1;
    }
}

}  // namespace

CellBlock ParseCellBlock(std::string_view text) {
    // Only one line end is dropped, so "1\n\n" still yields a second row with one empty cell.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    CellBlock block;
    if (text.empty()) return block;
    const char separator = text.find('\t') != std::string_view::npos ? '\t' : ',';
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        block.push_back(SplitLine(line, separator));
        if (end == std::string_view::npos) return block;
        start = end + 1;
    }
}

bool SpansCells(const CellBlock& block) { return block.size() > 1 || (block.size() == 1 && block[0].size() > 1); }

std::string CellBlockAsTabText(const CellBlock& block) {
    std::string text;
    for (const std::vector<std::string>& row : block) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += '\t';
            text += row[c];
        }
        text += '\n';
    }
    return text;
}

}  // namespace quillon
