/*
 * Runs a hierarchical fit from reading the files to the exit status. The participants are gathered
 * one after another into one study, the study is fitted as a whole, and the result goes to
 * standard output while messages go to standard error. A single unreadable participant stops the
 * run before the fit.
 */
#include "cli/hierarchy_run.h"

#include <string>

#include "analysis/hierarchy/hierarchy_analysis.h"
#include "analysis/hierarchy/hierarchy_error.h"
#include "api/hierarchy_fit.h"
#include "cli/exit_status.h"
#include "cli/hierarchy_output.h"
#include "cli/standard_output.h"
#include "cli/study_groups.h"

namespace quillon::cli {
namespace {

// The participant's tables added to the study; a message where it cannot be.
std::optional<std::string> AddParticipant(const ParticipantJob& job, api::HierarchyGathering& gathering) {
    // A job that failed to read is reported here and its tables never reach the study.
    if (job.failure) return job.failure->message;
    return gathering.Add(ParticipantName(job.group), job.tables);
}

}  // namespace

int FitHierarchy(const CliOptions& options) {
    // The participants come as --compare gathers them, a table per value of
    // the condition column, but each with whichever conditions it has.
    CliOptions gathering = options;
    gathering.compare = true;
    gathering.compareColumn = options.hierarchicalColumn;
    // Only the gathering is held to one job; the fit below still gets the user's options.jobs, as
    // this is a copy.
    gathering.jobs = 1;
    ParticipantJobs jobs(gathering, ParticipantJobs::Conditions::kAny);
    api::HierarchyGathering study;
    int status = kExitFitted;
    // The loop goes on after a fault, so one run names each participant that has one.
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
        analysis = api::AnalyseGatheredHierarchy(study, {.points = options.quadraturePoints, .jobs = options.jobs});
    } catch (const HierarchyError& error) {
        WriteStandardError("quillon-fit: --hierarchical: " + std::string(error.what()) + "\n");
        return kExitBadInput;
    } catch (const QuillonError& error) {
        WriteStandardError("quillon-fit: --hierarchical: the search failed: " + std::string(error.what()) + "\n");
        return kExitNumericalFailure;
    }
    // Written before convergence is checked, so an unconverged fit is still printed, marked as
    // such in text and JSON, and then reported by the exit status.
    WriteStandardOutput(HierarchyOutput(analysis, options.format));
    if (!analysis.fit.converged) {
        WriteStandardError("quillon-fit: --hierarchical: the search ended without converging\n");
        return kExitNumericalFailure;
    }
    return kExitFitted;
}

}  // namespace quillon::cli
