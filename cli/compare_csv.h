#pragma once
// --compare --csv: one heading line, then per participant one line per
// joint model, per model and condition (the estimates), per difference and
// per test, and with --summary the summary's lines; a column "kind" says
// what a line holds, and a line fills only the columns of its kind:
//   account     model, condition, account (the class of the condition's own fit)
//   model       model, fit, neg_log_lik, parameters, df, aic, bic, g2, sigma_at_floor, note (the notes)
//   estimate    model, fit, condition, mu_s, sigma_s, d_a, az
//   difference  model, quantity, condition, from (the first condition), value, lower, upper
//   test        model, from, to (the models), statistic, df, p, note
//   error       error (the kind), note (the message): a participant that could not be compared
//   summary_quantity   model, fit, condition, quantity, n, mean, sd, se, lower, upper, participants
//   summary_pair       model, fit, quantity, from, to, n, mean, sd, se, lower, upper, p, participants
//   summary_rejection  model, from, to, rejected, tested, participants
//   summary_failed     participants (the one), note (why)
// "model" is the variance ("equal", "unequal"), "fit" the joint model
// ("separate", "common_sigma", "common"); "participants" names those
// without the figure (missing, untested), separated by "; ". The lines of
// a participant lead with its --by columns' values and its file; the
// summary's leave them empty. An open end of a profile interval is "open";
// a figure that does not exist is an empty cell. Reals carry 21 significant
// digits; records end in CR LF, and a field with a comma, quote or line
// break is quoted.

#include <string>
#include <vector>

#include "analysis/study/group_summary.h"
#include "cli/participant_comparison.h"

namespace quillon::cli {

// Whether the heading line has a column `name` of its own, one that a
// grouping column of that name would repeat.
bool IsCompareCsvColumn(const std::string& name);

// The heading line; `groupColumns` (--by) lead it.
std::string CompareCsvHeading(const std::vector<std::string>& groupColumns);

// The lines of one participant.
std::string CompareCsvLines(const ParticipantComparison& participant, const std::vector<std::string>& groupColumns);

// The lines of the group summary.
std::string SummaryCsvLines(const GroupSummary& summary, const std::vector<std::string>& groupColumns);

}  // namespace quillon::cli
