#pragma once
// The plain output of quillon-fit: the reports as the result window shows
// them, and the errors and warnings as FILE:LINE: message.

#include <string>

#include "cli/cli_options.h"
#include "cli/file_fit.h"

namespace quillon::cli {

// The lines of the reports that were made, each analysis's equal-variance
// block first (mu, sigma, each criterion), then its unequal-variance block:
// the conditions analysis's as the window shows them, then the rating
// analysis's in the same form after a heading line (as `model` asks). With
// `withFileName` a line "FILE:" comes first ("FILE [COLUMN=value, ...]:" for
// a table of long-format data, whose group also leads its error and
// warning lines).
std::string ReportText(const FileFit& fit, bool withFileName, ModelChoice model);

// Every line of every failure's message as "FILE:LINE: text" ("FILE: text"
// when no line is known), but for the messages the user has already been
// shown, then every warning as "FILE: sentence"; empty when there are
// neither.
std::string FailureText(const FileFit& fit);

}  // namespace quillon::cli
