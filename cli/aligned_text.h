#pragma once
// Rows of cells as plain-text columns for the terminal.

#include <string>
#include <vector>

namespace quillon::cli {

using TextRow = std::vector<std::string>;

// The rows aligned, one line each: the first `leftColumns` columns (the
// names) to the left, the others (the figures) to the right, three blanks
// apart; trailing blanks cut.
std::string AlignedRows(const std::vector<TextRow>& rows, std::size_t leftColumns = 1);

}  // namespace quillon::cli
