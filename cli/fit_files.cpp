#include "cli/fit_files.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include <unistd.h>

#include "api/ordered_jobs.h"
#include "cli/csv_output.h"
#include "cli/exit_status.h"
#include "cli/file_fit.h"
#include "cli/file_host.h"
#include "cli/gui_application.h"
#include "cli/json_output.h"
#include "cli/progress_bar.h"
#include "cli/progress_output.h"
#include "cli/standard_output.h"
#include "cli/statistics_text.h"
#include "cli/table_jobs.h"
#include "cli/text_output.h"
#include "cli/valid_utf8.h"

namespace quillon::cli {
namespace {

class FileFitter {
public:
    explicit FileFitter(const CliOptions& options) : options_(options) {}

    FileFit operator()(const TableJob& job) const {
        const std::string& path = job.path;
        const std::unique_ptr<ProgressOutput> equalProgress = Progress(path + ": equal: ");
        const std::unique_ptr<ProgressOutput> unequalProgress = Progress(path + ": unequal: ");
        const std::unique_ptr<ProgressOutput> ratingEqualProgress = Progress(path + ": rating equal: ");
        const std::unique_ptr<ProgressOutput> ratingUnequalProgress = Progress(path + ": rating unequal: ");
        FileHost equalHost(equalProgress.get(), progressLock_, path);
        FileHost unequalHost(unequalProgress.get(), progressLock_, path);
        FileHost ratingEqualHost(ratingEqualProgress.get(), progressLock_, path);
        FileHost ratingUnequalHost(ratingUnequalProgress.get(), progressLock_, path);
        FileFitSettings settings;
        api::SeedFits(settings, options_.seed);
        settings.model = options_.model;
        settings.way = options_.minimiser ? FitWay::Minimiser : FitWay::Direct;
        settings.schedule = options_.jobs > 1 ? FitSchedule::InOrder : FitSchedule::Concurrent;
        // The text reports show no statistics without --stats; the picture
        // in probability space draws the assessed models' curves.
        settings.statistics =
            options_.format != OutputFormat::Text || options_.stats || options_.probabilityPlot.has_value();
        settings.equalHost = &equalHost;
        settings.unequalHost = &unequalHost;
        settings.ratingEqualHost = &ratingEqualHost;
        settings.ratingUnequalHost = &ratingUnequalHost;
        settings.plot = options_.plot ? &*options_.plot : nullptr;
        settings.probabilityPlot = options_.probabilityPlot ? &*options_.probabilityPlot : nullptr;
        settings.figure = options_.figure ? &*options_.figure : nullptr;
        return FitJob(job, options_, settings);
    }

private:
    // The progress lines of one fit, led by `prefix`; none without --progress.
    std::unique_ptr<ProgressOutput> Progress(const std::string& prefix) const {
        // FileHost takes the null and then ignores progress calls, so callers need no test.
        if (!options_.progress) return nullptr;
        return std::make_unique<ProgressOutput>(stderr, progressLock_, prefix);
    }

    const CliOptions& options_;
    // Mutable because the call operator is const yet hands it out for locking. Hosts and progress
    // outputs share it, which keeps a fatal stop from cutting into a progress line.
    mutable std::mutex progressLock_;
};

// What standard output gets for one file.
std::string OutputOf(const CliOptions& options, const FileFit& fit, bool severalFiles) {
    switch (options.format) {
        case OutputFormat::Json:
            return JsonLine(fit, options.model) + "\n";
        case OutputFormat::Csv:
            // Spreadsheets read UTF-8: a byte of the input that is none becomes U+FFFD, as in JSON.
            return ValidUtf8(CsvLines(fit, options.model));
        case OutputFormat::Text:
            break;
    }
    std::string text = ReportText(fit, severalFiles, options.model);
    if (options.stats) text += StatisticsText(fit, options.model);
    // The reports go to a terminal as often as standard error does.
    return TerminalSafe(text);
}

}  // namespace

int FitFiles(const CliOptions& options) {
    // Made here, on the main thread, however many jobs paint.
    std::optional<GuiApplication> gui;
    if (options.plot || options.probabilityPlot || options.figure) gui.emplace();
    const FileFitter fitter(options);
    const bool severalFiles = options.files.size() > 1 || !options.groupBy.empty();
    int status = kExitFitted;
    std::optional<ProgressBar> bar;
    if (isatty(STDERR_FILENO) && !options.progress) {
        // Not over --progress's lines, and only where more than one table (may) come.
        const std::optional<long> total = TableCount(options);
        if (!total || *total > 1) bar.emplace(stderr, total);
    }
    if (options.format == OutputFormat::Csv) WriteStandardOutput(ValidUtf8(CsvHeading(options.groupBy)));
    TableJobs jobs(options);
    api::RunInOrder<TableJob, FileFit>(
        [&] { return jobs.Next(); }, options.jobs, [&](TableJob& job) { return fitter(job); },
        [&](FileFit& fit) {
            const std::string failures = FailureText(fit);
            if (bar && !failures.empty()) bar->Clear();
            WriteStandardOutput(OutputOf(options, fit, severalFiles));
            WriteStandardError(failures);
            status = std::max(status, ExitStatusOf(fit));
            if (bar) bar->TableDone();
        });
    return status;
}

}  // namespace quillon::cli
