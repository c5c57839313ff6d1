#pragma once
// --compare --json: one JSON object per participant, on one line:
//   {"group": {COLUMN: value, ...} ({} for count files), "file",
//    "conditions": [...], "compare": {"equal": {"separate": M, "common": M},
//    "unequal": {"separate": M, "common_sigma": M, "common": M}},
//    "account": {"equal": [class...], "unequal": [class...]},
//    "differences": [D...], "tests": [T...], "error"}
// with the class of each condition's own fit (MaximumKindKey), and
// M = {"neg_log_lik", "parameters", "df", "aic", "bic", "g2", "sigma_at_floor",
//      "estimates": [{"condition", "mu_s", "sigma_s", "d_a", "az"}...], "notes": [...]}
// D = {"model" ("equal" or "unequal"), "quantity" ("mu_s", "d_a", "az"),
//      "condition", "from" (the first condition), "value", "lower", "upper"}
// T = {"model", "from", "to" (the models' names), "statistic", "df", "p", "note"}
// A model without a maximum has null figures and no estimates; a test
// without its statistic has null statistic and p and says why in its note
// (null when there is nothing to say); an open end of an interval is null.
// "compare", "account", "differences" and "tests" are null for a participant that
// could not be compared, and "error" then says why, as for one table.
// With --summary one more object follows: {"summary": S}, laid out in
// SummaryJsonLine.

#include <string>

#include "analysis/study/group_summary.h"
#include "cli/participant_comparison.h"

namespace quillon::cli {

// The object of one participant, without the line end.
std::string CompareJsonLine(const ParticipantComparison& participant);

// {"summary": {"conditions": [...],
//   "quantities": [{"model", "fit", "condition", "quantity", "n", "mean",
//                   "sd", "se", "lower", "upper", "missing": [...]}...],
//   "pairs": [{"model", "fit", "quantity", "from", "to", "n", "mean", "sd",
//              "se", "lower", "upper", "p", "missing": [...]}...],
//   "rejections": [{"model", "from", "to", "rejected", "tested", "untested": [...]}...],
//   "failed": [{"participant", "error"}...]}}
// "model" is the variance ("equal", "unequal"), "fit" the joint model
// ("separate", "common_sigma", "common"); mean is null for n = 0, the spread
// and interval for n < 2; "missing" and "untested" name the participants
// without the figure.
std::string SummaryJsonLine(const GroupSummary& summary);

}  // namespace quillon::cli
