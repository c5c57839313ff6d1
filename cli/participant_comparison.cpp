/*
 * Runs one gathered participant through the joint fits, unless it has failed already, and derives
 * the exit status and the summary entry from the record that results.
 */
#include "cli/participant_comparison.h"

#include <utility>

#include "api/participant_fit.h"
#include "cli/exit_status.h"

namespace quillon::cli {

ParticipantComparison CompareParticipant(ParticipantJob& job, const CompareSettings& settings) {
    ParticipantComparison participant{job.path, job.group, job.conditions, std::nullopt, job.failure};
    // A job that failed while it was gathered holds no tables, so its failure goes out as it is
    // and the fits are not run.
    if (job.failure) return participant;
    api::ParticipantResult result = api::CompareParticipant(job.tables, settings);
    participant.comparison = std::move(result.comparison);
    participant.failure = std::move(result.failure);
    return participant;
}

int ExitStatusOf(const ParticipantComparison& participant) {
    // A failure settles the status by its kind alone; without one, a search that failed inside the
    // comparison still gives the numerical status.
    if (participant.failure) {
        return IsNumericalFailure(participant.failure->kind) ? kExitNumericalFailure : kExitBadInput;
    }
    return participant.comparison && AnySearchFailed(*participant.comparison) ? kExitNumericalFailure : kExitFitted;
}

SummaryParticipant SummaryParticipantOf(const ParticipantComparison& participant) {
    // A file that could not be read has no group: its path names it.
    const std::string name = participant.group.empty() ? participant.path : ParticipantName(participant.group);
    return {name, participant.comparison,
            participant.failure ? participant.failure->message : std::string()};
}

}  // namespace quillon::cli
