#pragma once
// The fatal numerical stop of the decomposition behind the principal-axes
// update: a failure it cannot recover from.

#include <string>

namespace quillon {

// Writes an empty line and then `text` as one line to standard output, then
// raises FatalNumericalError carrying `text`. The error ends the current
// analysis run; the program itself goes on, so the user's table survives.
[[noreturn]] void HaltWithMessage(const std::string& text);

}  // namespace quillon
