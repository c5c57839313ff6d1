#include "cli/participant_comparison.h"

#include <utility>

#include "analysis/study/study_error.h"
#include "cli/exit_status.h"

namespace quillon::cli {

ParticipantComparison CompareParticipant(ParticipantJob& job, const CompareSettings& settings) {
    ParticipantComparison participant{job.path, job.group, job.conditions, std::nullopt, job.failure};
    if (job.failure) return participant;
    try {
        participant.comparison = CompareConditions(job.tables, settings);
    } catch (const StudyError& error) {
        participant.failure = FileFailure{RunErrorKind::InvalidTable, error.what()};
    } catch (const QuillonError& error) {
        const RunError described = DescribeRunError(error);
        participant.failure = FileFailure{described.kind, described.message};
    }
    return participant;
}

int ExitStatusOf(const ParticipantComparison& participant) {
    if (participant.failure) {
        return IsNumericalFailure(participant.failure->kind) ? kExitNumericalFailure : kExitBadInput;
    }
    return participant.comparison && !FailedSearches(*participant.comparison).empty() ? kExitNumericalFailure : kExitFitted;
}

SummaryParticipant SummaryParticipantOf(const ParticipantComparison& participant) {
    // A file that could not be read has no group: its path names it.
    const std::string name = participant.group.empty() ? participant.path : ParticipantName(participant.group);
    return {name, participant.comparison,
            participant.failure ? participant.failure->message : std::string()};
}

}  // namespace quillon::cli
