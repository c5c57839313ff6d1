#pragma once
// The work of one quillon-fit command: every count file fitted, the results
// written in the order of the arguments.

#include "cli/cli_options.h"

namespace quillon::cli {

// Fits options.files, writes reports (or JSON Lines) to standard output and
// errors to standard error, and returns the exit status. Raises InOutError
// when standard output cannot be written; no further file is then begun.
int FitFiles(const CliOptions& options);

}  // namespace quillon::cli
