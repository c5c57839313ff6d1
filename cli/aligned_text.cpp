/*
 * Aligns rows of cells in two passes: the first finds the widest cell of each column, the second
 * pads the cells to that width and joins those of a row with the gap.
 */
#include "cli/aligned_text.h"

#include <algorithm>

namespace quillon::cli {
namespace {

// Blanks between the columns.
constexpr std::size_t kGap = 3;

// Characters on screen: UTF-8 continuation bytes take no room of their own.
std::size_t DisplayWidth(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padding(std::size_t width, const std::string& text) {
    // The min keeps the unsigned subtraction from wrapping if a text is wider than the column.
    return std::string(width - std::min(width, DisplayWidth(text)), ' ');
}

}  // namespace

std::string AlignedRows(const std::vector<TextRow>& rows, std::size_t leftColumns) {
    std::vector<std::size_t> widths;
    for (const TextRow& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    std::string text;
    for (const TextRow& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += std::string(kGap, ' ');
            line += c < leftColumns ? row[c] + Padding(widths[c], row[c]) : Padding(widths[c], row[c]) + row[c];
        }
        // In a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

}  // namespace quillon::cli
