// The core's two defaults that write to the process's standard streams,
// defined here instead for the package (scripts/r-package.sh leaves theirs
// out): R's checks forbid a package to write there, and R shows the
// messages itself.

#include "kept_messages.h"
#include "minimiser/minimiser_host.h"
#include "toolkit/standard_error_message.h"

namespace quillon {

void ShowMessageWithoutHandler(const std::string& text) { r::KeepMessage(text); }

// The FatalNumericalError that ends the run right after carries the same
// text to R as the error's message.
void MinimiserHost::ShowFatalStop(const std::string&) {}

}  // namespace quillon
