#pragma once
// quillon-fit --compare: each participant's conditions fitted jointly and
// written in the order of the input (up to --jobs participants at a time),
// then with --summary the group's summary.

#include "cli/cli_options.h"

namespace quillon::cli {

// Returns the exit status: the worst of the participants'.
int CompareStudy(const CliOptions& options);

}  // namespace quillon::cli
