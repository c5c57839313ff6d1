/*
 * Joins the fixed first line and the caller's detail with a line break, and keeps the row and
 * column beside the text.
 */
#include "analysis/run/invalid_table_error.h"

namespace quillon {

InvalidTableError::InvalidTableError(int row, int column, const std::string& detail)
    : QuillonError(std::string(kInvalidValueMessage) + "\n" + detail), row_(row), column_(column) {}

}  // namespace quillon
