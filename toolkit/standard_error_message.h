#pragma once
// Where ShowMessage sends a message when no handler is installed: standard
// error. Its own file, so that a front end that may not write to the
// process's streams (the R package) links its own in its place.

#include <string>

namespace quillon {

void ShowMessageWithoutHandler(const std::string& text);

}  // namespace quillon
