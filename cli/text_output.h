#pragma once
// The plain output of quillon-fit: the reports as the result window shows
// them, and the errors as FILE:LINE: message.

#include <string>

#include "cli/file_fit.h"

namespace quillon::cli {

// The lines of both reports that were made, equal-variance block first (mu,
// sigma, each criterion), then the unequal-variance block; with
// `withFileName` a line "FILE:" comes first.
std::string ReportText(const FileFit& fit, bool withFileName);

// Every line of the failure's message as "FILE:LINE: text" ("FILE: text"
// when no line is known); empty without a failure.
std::string FailureText(const FileFit& fit);

}  // namespace quillon::cli
