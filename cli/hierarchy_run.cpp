#include "cli/hierarchy_run.h"

#include <algorithm>
#include <string>

#include "analysis/hierarchy/hierarchy_analysis.h"
#include "analysis/hierarchy/hierarchy_error.h"
#include "analysis/run/table_reading.h"
#include "cli/exit_status.h"
#include "cli/hierarchy_output.h"
#include "cli/standard_output.h"
#include "cli/study_groups.h"
#include "model/fit_data.h"

namespace quillon::cli {
namespace {

// The participant's tables as counts; a message where a table is invalid.
std::optional<std::string> AddParticipant(const ParticipantJob& job, HierarchyStudy& study) {
    if (job.failure) return job.failure->message;
    HierarchyParticipant participant;
    participant.name = ParticipantName(job.group);
    for (std::size_t t = 0; t < job.tables.size(); ++t) {
        const CountTable& counts = job.tables[t].counts;
        if (!FindInvalidCells(counts).empty()) return "condition " + job.tables[t].condition + ": invalid counts";
        FitData data;
        ReadCountTable(counts, data);
        // The study's conditions in the order first met; a participant
        // may have any of them.
        const std::string& name = job.tables[t].condition;
        const auto known = std::find(study.conditions.begin(), study.conditions.end(), name);
        HierarchyTable table;
        table.condition = static_cast<int>(known - study.conditions.begin());
        if (known == study.conditions.end()) study.conditions.push_back(name);
        for (int r = 1; r <= data.NData; ++r) {  // the data rows are 1..N
            table.rows.push_back({data.YesNoise[r], data.NoNoise[r], data.YesSignal[r], data.NoSignal[r]});
        }
        participant.tables.push_back(std::move(table));
    }
    study.participants.push_back(std::move(participant));
    return std::nullopt;
}

}  // namespace

int FitHierarchy(const CliOptions& options) {
    // The participants come as --compare gathers them, a table per value of
    // the condition column, but each with whichever conditions it has.
    CliOptions gathering = options;
    gathering.compare = true;
    gathering.compareColumn = options.hierarchicalColumn;
    gathering.jobs = 1;
    ParticipantJobs jobs(gathering, ParticipantJobs::Conditions::kAny);
    HierarchyStudy study;
    int status = kExitFitted;
    while (std::optional<ParticipantJob> job = jobs.Next()) {
        if (const std::optional<std::string> fault = AddParticipant(*job, study)) {
            const std::string name = job->group.empty() ? job->path : ParticipantName(job->group);
            WriteStandardError(job->path + ": participant " + OneLine(name) + ": " + OneLine(*fault) + "\n");
            status = kExitBadInput;
        }
    }
    if (status != kExitFitted) {
        WriteStandardError("quillon-fit: --hierarchical: the study is not fitted while a participant cannot be read\n");
        return status;
    }
    HierarchyAnalysis analysis;
    try {
        analysis = AnalyseHierarchy(study, BinormalVariant::Unequal, {.points = options.quadraturePoints, .jobs = options.jobs});
    } catch (const HierarchyError& error) {
        WriteStandardError("quillon-fit: --hierarchical: " + std::string(error.what()) + "\n");
        return kExitBadInput;
    } catch (const QuillonError& error) {
        WriteStandardError("quillon-fit: --hierarchical: the search failed: " + std::string(error.what()) + "\n");
        return kExitNumericalFailure;
    }
    WriteStandardOutput(HierarchyOutput(analysis, options.format));
    if (!analysis.fit.converged) {
        WriteStandardError("quillon-fit: --hierarchical: the search ended without converging\n");
        return kExitNumericalFailure;
    }
    return kExitFitted;
}

}  // namespace quillon::cli
