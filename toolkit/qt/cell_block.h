#pragma once
// A rectangular block of cell texts as spreadsheets put it on the clipboard:
// a line per row, the cells of a line separated by tabs (or, from a text
// editor or a count file, by commas).

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Rows of cell texts; rows may differ in length.
using CellBlock = std::vector<std::vector<std::string>>;

// Lines end at LF or CR LF; a line end after the last line adds no row.
// Cells are split at tabs when the text holds any, otherwise at commas, and
// trimmed of blanks and control characters. An empty text is no block.
CellBlock ParseCellBlock(std::string_view text);

// Whether `block` is more than one cell.
bool SpansCells(const CellBlock& block);

// The block as spreadsheets copy it: cells separated by tabs, every line
// ended by LF.
std::string CellBlockAsTabText(const CellBlock& block);

}  // namespace quillon
