#pragma once
// A table the run cannot read: a cell that is no whole number, a negative
// count, or a row without Noise or without Signal trials.

#include <string>

#include "toolkit/errors.h"

namespace quillon {

// The first line of the message, which users and scripts know.
inline constexpr const char* kInvalidValueMessage = "Invalid Value in the String Grid";

class InvalidTableError : public QuillonError {
public:
    // `row` counts data rows from 1, `column` the count columns from 1
    // (1 YES/Noise .. 4 NO/Signal). `detail` becomes the message's second line.
    InvalidTableError(int row, int column, const Sentence& detail);

    int row() const { return row_; }
    int column() const { return column_; }
    // What is wrong with the cell or row, without the first line.
    const Sentence& detail() const { return detail_; }

private:
    int row_;
    int column_;
    Sentence detail_;
};

}  // namespace quillon
