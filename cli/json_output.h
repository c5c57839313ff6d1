#pragma once
// --json: one JSON object per count file, on one line (JSON Lines):
//   {"group" (with --by: {COLUMN: value, ...}), "file", "rows", "zf", "zh", "corrected", "equal", "unequal",
//    "statistics", "rating" (with --model rating or both), "error"}
// A fit is {"mu_s", "sigma_s", "lambda", "neg_log_lik", "evaluations",
// "polished"} (the polished estimates and the objective at them) or null
// when it did not run. "statistics" is null unless both fits ran, else
//   {"equal": S, "unequal": S, "lr_test": {"g2", "df", "p"} or null,
//    "warnings": [...]}
// with S = {"neg_log_lik", "g2", "df", "p_g2", "chi2", "p_chi2", "aic", "a",
// "b", "d_a", "az", "se": {"mu_s", "sigma_s", "lambda": [...], "a", "b",
// "d_a", "az"}, "ci95": {the same keys, each [lower, upper] of the Wald
// interval}, "profile95": {the same keys, each [lower, upper] of the
// profile-likelihood interval, an open end null}}, null where a
// figure is not estimable (and for the errors of sigma_s and b of the
// equal-variance model, which holds them at 1). "rating" is
// {"equal": F, "unequal": F, "statistics": {...}} laid out the same way, or
// null for a table that is not rating data. "error" is null or the first
// failure, {"kind", "message", "row", "column"}. Reals carry 21 significant
// digits, enough to read back the very same 80-bit real; one that is not
// finite is null. Strings are valid UTF-8 whatever the file and its name
// hold: a byte that is no part of a UTF-8 character becomes U+FFFD.

#include <string>

#include "cli/file_fit.h"
#include "cli/json_text.h"

namespace quillon::cli {

// {COLUMN: value, ...}: a table's or a participant's group.
void WriteGroupJson(JsonText& json, const std::vector<GroupValue>& group);

// {"kind", "message", "row", "column"}: the failure's kind name, its
// message, and its place (null where unknown).
void WriteFailureJson(JsonText& json, const FileFailure& failure);

// The object of one file, without the line end.
std::string JsonLine(const FileFit& fit, ModelChoice model);

}  // namespace quillon::cli
