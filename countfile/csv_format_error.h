#pragma once
// Text that the long-format reader cannot take, with the line and column
// (field, from 1) where it was found.

#include <string>

#include "toolkit/errors.h"

namespace quillon {

class CsvFormatError : public QuillonError {
public:
    // `column` is 0 where the fault is not tied to one field.
    CsvFormatError(int line, int column, const std::string& message)
        : QuillonError(message), line_(line), column_(column) {}

    int line() const { return line_; }
    int column() const { return column_; }

private:
    int line_;
    int column_;
};

}  // namespace quillon
