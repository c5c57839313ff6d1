#pragma once
// The fatal numerical stop of the decomposition behind the principal-axes
// update: a failure it cannot recover from.

#include <string>

namespace quillon {

// Raises FatalNumericalError carrying `text`. The minimiser that called the
// decomposition shows `text` through its host (MinimiserHost::ShowFatalStop:
// an empty line and the text on standard output in the desktop program, on
// standard error in the command line) and lets the error end the current
// analysis run; the program itself goes on, so the user's table survives.
[[noreturn]] void HaltWithMessage(const std::string& text);

}  // namespace quillon
