#pragma once
// --json: one JSON object per count file, on one line (JSON Lines):
//   {"file", "rows", "zf", "zh", "corrected", "equal", "unequal", "error"}
// A fit is {"mu_s", "sigma_s", "lambda", "neg_log_lik", "evaluations"} or
// null when it did not run; "error" is null or {"kind", "message", "row",
// "column"}. Reals carry 21 significant digits, enough to read back the very
// same 80-bit real; one that is not finite is null.

#include <string>

#include "cli/file_fit.h"

namespace quillon::cli {

// The object of one file, without the line end.
std::string JsonLine(const FileFit& fit);

}  // namespace quillon::cli
