/*
 * Runs the joint comparison from the options to the exit status. Participants are drawn from
 * ParticipantJobs, compared with one shared set of settings, and written in input order in the
 * chosen format, with failures going to standard error. Where a summary is asked for, the finished
 * participants are also collected and summarised after the last one.
 */
#include "cli/compare_study.h"

#include <algorithm>
#include <vector>

#include "analysis/study/group_summary.h"
#include "analysis/study/study_error.h"
#include "api/fit_seeds.h"
#include "api/ordered_jobs.h"
#include "cli/compare_csv.h"
#include "cli/compare_json.h"
#include "cli/compare_text.h"
#include "cli/exit_status.h"
#include "cli/participant_comparison.h"
#include "cli/standard_output.h"
#include "cli/study_groups.h"

namespace quillon::cli {
namespace {

CompareSettings SettingsOf(const CliOptions& options) {
    CompareSettings settings;
    // Any choice other than Rating, including both, uses the conditions design.
    settings.design = options.model == ModelChoice::Rating ? StudyDesign::Rating : StudyDesign::Conditions;
    settings.way = options.fast ? FitWay::Direct : FitWay::Minimiser;
    // Chosen once for the run, so the participants share it even when no seed was given.
    settings.seed = api::FitSeed(options.seed, BinormalVariant::Equal);
    return settings;
}

std::string OutputOf(const CliOptions& options, const ParticipantComparison& participant) {
    switch (options.format) {
        case OutputFormat::Json: return CompareJsonLine(participant) + "\n";
        // No line end is added, since the CSV records already carry theirs.
        case OutputFormat::Csv: return CompareCsvLines(participant, options.groupBy);
        case OutputFormat::Text: break;
    }
    return CompareText(participant) + "\n";
}

std::string SummaryOutputOf(const CliOptions& options, const GroupSummary& summary) {
    switch (options.format) {
        case OutputFormat::Json: return SummaryJsonLine(summary) + "\n";
        case OutputFormat::Csv: return SummaryCsvLines(summary, options.groupBy);
        case OutputFormat::Text: break;
    }
    return SummaryText(summary);
}

}  // namespace

int CompareStudy(const CliOptions& options) {
    const CompareSettings settings = SettingsOf(options);
    ParticipantJobs jobs(options);
    std::vector<SummaryParticipant> summarised;
    int status = kExitFitted;
    if (options.format == OutputFormat::Csv) WriteStandardOutput(CompareCsvHeading(options.groupBy));
    // The last callback changes the status and the collected list without a lock, so it must run
    // for one participant at a time.
    api::RunInOrder<ParticipantJob, ParticipantComparison>(
        [&] { return jobs.Next(); }, options.jobs,
        [&](ParticipantJob& job) { return CompareParticipant(job, settings); },
        [&](ParticipantComparison& participant) {
            WriteStandardOutput(OutputOf(options, participant));
            WriteStandardError(CompareFailureText(participant));
            // Keeping the maximum relies on the exit codes growing with severity.
            status = std::max(status, ExitStatusOf(participant));
            if (options.summary) summarised.push_back(SummaryParticipantOf(participant));
        });
    if (!options.summary) return status;
    try {
        // Failed participants were collected as well, so the summary can name them.
        WriteStandardOutput(SummaryOutputOf(options, SummariseGroup(summarised)));
    } catch (const StudyError& error) {
        // The grouping gives every participant the same conditions; this is the summary's own check.
        WriteStandardError("quillon-fit: --summary: " + std::string(error.what()) + "\n");
        return kExitBadInput;
    }
    return status;
}

}  // namespace quillon::cli
