#pragma once
// The messages the core shows while a call from R runs: without a handler
// ShowMessage would write them to standard error, which a package may not;
// they are kept here and handed to R, which shows them as warnings when the
// call returns.

#include <string>
#include <vector>

namespace quillon::r {

// Keeps `text`; any thread may call it.
void KeepMessage(const std::string& text);

// The messages kept since the last call, oldest first.
std::vector<std::string> TakeMessages();

}  // namespace quillon::r
