#pragma once
// One participant of a --compare run through the joint fits: its
// comparison, or why there is none.

#include <optional>
#include <string>
#include <vector>

#include "analysis/study/group_summary.h"
#include "analysis/study/study_comparison.h"
#include "cli/file_failure.h"
#include "cli/file_fit.h"
#include "cli/study_groups.h"

namespace quillon::cli {

struct ParticipantComparison {
    std::string path;
    std::vector<GroupValue> group;  // empty for the count files' one participant
    std::vector<std::string> conditions;
    std::optional<StudyComparison> comparison;  // empty with a failure
    std::optional<FileFailure> failure;
};

// Compares the job's conditions; a table the fits refuse, or a fit's error,
// becomes the failure.
ParticipantComparison CompareParticipant(ParticipantJob& job, const CompareSettings& settings);

// The exit status the participant asks for: 0 compared, 1 its input is at
// fault, 3 a numerical failure ended its fits or a joint model's search.
int ExitStatusOf(const ParticipantComparison& participant);

// The participant as the group summary takes it, named by its --by values
// (by its file where it has none).
SummaryParticipant SummaryParticipantOf(const ParticipantComparison& participant);

}  // namespace quillon::cli
