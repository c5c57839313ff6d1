#pragma once
// --compare without --json or --csv: per participant its joint models, the
// estimates of each, the differences from the first condition and the
// likelihood-ratio tests as aligned tables; with --summary the group's
// summary after them. A participant that could not be compared gets its
// heading and the reason; the same goes to standard error as
// "FILE:LINE: [COLUMN=value, ...] message".

#include <string>

#include "analysis/study/group_summary.h"
#include "cli/participant_comparison.h"

namespace quillon::cli {

std::string CompareText(const ParticipantComparison& participant);

// The failure's lines for standard error, and a line for each joint model
// whose search failed; empty for a participant compared.
std::string CompareFailureText(const ParticipantComparison& participant);

std::string SummaryText(const GroupSummary& summary);

}  // namespace quillon::cli
