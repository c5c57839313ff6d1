/*
 * Joins the fixed first line and the detail into one message, and keeps the detail and its
 * position apart.
 */
#include "analysis/run/invalid_table_error.h"

namespace quillon {

InvalidTableError::InvalidTableError(int row, int column, const Sentence& detail)
    : QuillonError(Lines(Words(kInvalidValueMessage), detail)), row_(row), column_(column), detail_(detail) {}

}  // namespace quillon
