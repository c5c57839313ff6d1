#pragma once
// --csv: one comma-separated line per file and fitted model, for
// spreadsheets and batch work, after one heading line. Columns: with --by
// the grouping columns, then file,
// analysis ("conditions" or "rating"), model ("equal" or "unequal"),
// polished, evaluations, neg_log_lik, g2, df, p_g2, chi2, p_chi2, aic, the
// likelihood-ratio test (lr_g2, lr_df, lr_p); then mu_s, sigma_s, a, b, d_a,
// az and lambda_1 to lambda_19, each followed by its _se, the Wald interval's
// _wald95_lower and _wald95_upper, and the profile-likelihood interval's
// _profile95_lower and _profile95_upper ("open" for an end at the edge of
// the range); last a note. A cell is empty where a figure is not estimable, where a
// model holds it fixed (the errors of sigma_s and b of the equal-variance
// model), beyond the table's rows, and for the statistics of a file whose
// other fit did not run. A table that the rating analysis finds not to be
// rating data gets one line of analysis "rating" with no figures and the
// reason as its note. Reals carry 21 significant digits; records end in
// CR LF, and a field with a comma, quote or line break is quoted.

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/file_fit.h"

namespace quillon::cli {

// Whether the heading line has a column `name` of its own, one that a
// grouping column of that name would repeat.
bool IsCsvOutputColumn(const std::string& name);

// The heading line; `groupColumns` (--by) lead it.
std::string CsvHeading(const std::vector<std::string>& groupColumns = {});

// The lines of the fits of one file that ran, of the analyses `model` asks
// for: conditions equal, unequal, then rating equal, unequal (or the line
// that says the table is not rating data).
std::string CsvLines(const FileFit& fit, ModelChoice model);

}  // namespace quillon::cli
