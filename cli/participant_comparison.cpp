#include "cli/participant_comparison.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/run/invalid_table_error.h"
#include "analysis/run/table_reading.h"
#include "api/participant_fit.h"
#include "cli/exit_status.h"
#include "toolkit/quoted_text.h"

namespace quillon::cli {

namespace {

// The first cell that no fit can take, at its place in the input: the
// input's line and column in long-format data, the count file and its row
// for count files.
std::optional<FileFailure> InvalidCell(const ParticipantJob& job, std::string& path) {
    for (std::size_t k = 0; k < job.tables.size(); ++k) {
        const std::vector<InvalidTableError> faults = FindInvalidCells(job.tables[k].counts);
        if (faults.empty()) continue;
        const InvalidTableError& fault = faults.front();
        FileFailure failure{RunErrorKind::InvalidTable,
                            "Condition " + QuotedText(job.tables[k].condition) + ": " + fault.what(), fault.row(),
                            fault.column()};
        if (k < job.tableLines.size()) {
            failure.line = job.tableLines[k].at(static_cast<std::size_t>(fault.row() - 1));
            failure.column = job.countColumns.at(static_cast<std::size_t>(fault.column() - 1));
        } else {
            path = job.tables[k].condition;
        }
        return failure;
    }
    return std::nullopt;
}

}  // namespace

ParticipantComparison CompareParticipant(ParticipantJob& job, const CompareSettings& settings) {
    ParticipantComparison participant{job.path, job.group, job.conditions, std::nullopt, job.failure};
    if (job.failure) return participant;
    if ((participant.failure = InvalidCell(job, participant.path))) return participant;
    api::ParticipantResult result = api::CompareParticipant(job.tables, settings);
    participant.comparison = std::move(result.comparison);
    participant.failure = std::move(result.failure);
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
