#pragma once
// quillon-fit --by COLUMNS --hierarchical COLUMN: every participant of the
// long-format files gathered (the --by values name a participant, the
// column's values its conditions) and the study fitted as one hierarchical
// model, written as text, JSON or CSV.

#include "cli/cli_options.h"

namespace quillon::cli {

// The exit status: 0 fitted; 1 a participant could not be read (it is
// named, and the study is not fitted), or the study cannot be fitted; 3 the
// search did not converge.
int FitHierarchy(const CliOptions& options);

}  // namespace quillon::cli
