#include "cli/compare_study.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/study/group_summariser.h"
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
#include "cli/valid_utf8.h"

namespace quillon::cli {
namespace {

CompareSettings SettingsOf(const CliOptions& options) {
    CompareSettings settings;
    settings.design = options.model == ModelChoice::Rating ? StudyDesign::Rating : StudyDesign::Conditions;
    settings.way = options.minimiser ? FitWay::Minimiser : FitWay::Direct;
    settings.seed = api::FitSeed(options.seed, BinormalVariant::Equal);
    return settings;
}

std::string OutputOf(const CliOptions& options, const ParticipantComparison& participant) {
    switch (options.format) {
        case OutputFormat::Json: return CompareJsonLine(participant) + "\n";
        // Spreadsheets read UTF-8: a byte of the input that is none becomes U+FFFD, as in JSON.
        case OutputFormat::Csv: return ValidUtf8(CompareCsvLines(participant, options.groupBy));
        case OutputFormat::Text: break;
    }
    // The reports go to a terminal as often as standard error does.
    return TerminalSafe(CompareText(participant) + "\n");
}

std::string SummaryOutputOf(const CliOptions& options, const GroupSummary& summary) {
    switch (options.format) {
        case OutputFormat::Json: return SummaryJsonLine(summary) + "\n";
        case OutputFormat::Csv: return ValidUtf8(SummaryCsvLines(summary, options.groupBy));
        case OutputFormat::Text: break;
    }
    return TerminalSafe(SummaryText(summary));
}

}  // namespace

int CompareStudy(const CliOptions& options) {
    const CompareSettings settings = SettingsOf(options);
    ParticipantJobs jobs(options);
    // Running sums only: a participant is summarised as it is written.
    GroupSummariser summariser;
    std::optional<StudyError> summaryError;
    int status = kExitFitted;
    if (options.format == OutputFormat::Csv) WriteStandardOutput(ValidUtf8(CompareCsvHeading(options.groupBy)));
    api::RunInOrder<ParticipantJob, ParticipantComparison>(
        [&] { return jobs.Next(); }, options.jobs,
        [&](ParticipantJob& job) { return CompareParticipant(job, settings); },
        [&](ParticipantComparison& participant) {
            WriteStandardOutput(OutputOf(options, participant));
            WriteStandardError(CompareFailureText(participant));
            status = std::max(status, ExitStatusOf(participant));
            if (!options.summary || summaryError) return;
            try {
                summariser.Add(SummaryParticipantOf(participant));
            } catch (const StudyError& error) {
                summaryError = error;
            }
        });
    if (!options.summary) return status;
    if (summaryError) {
        // The grouping gives every participant the same conditions; this is the summary's own check.
        WriteStandardError("quillon-fit: --summary: " + std::string(summaryError->what()) + "\n");
        return kExitBadInput;
    }
    WriteStandardOutput(SummaryOutputOf(options, std::move(summariser).Summary()));
    return status;
}

}  // namespace quillon::cli
