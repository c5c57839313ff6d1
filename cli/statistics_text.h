#pragma once
// --stats: the statistics of each analysis after the reports, as plain text.
// For each model a table of every estimate with its standard error, 95 %
// Wald interval and 95 % profile-likelihood interval ("not estimable" where
// none can be given, "fixed" for what the model holds at 1, "open" for an
// end of a profile interval at the edge of the range), the goodness of fit and AIC; then the
// likelihood-ratio test of equal against unequal variance and the warnings.

#include <string>

#include "cli/cli_options.h"
#include "cli/file_fit.h"

namespace quillon::cli {

// The statistics of the analyses `model` asks for that have them (both fits
// ran), each after a heading line; empty when there are none.
std::string StatisticsText(const FileFit& fit, ModelChoice model);

}  // namespace quillon::cli
