#pragma once
// One count file through the analysis run: read, fit both models (on two
// threads for a single job), with --model rating or both the rating
// analysis of the same counts, and optionally the pictures drawn to files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/rating/rating_analysis.h"
#include "analysis/run/analysis_run.h"
#include "cli/cli_options.h"
#include "cli/file_failure.h"
#include "minimiser/minimiser_host.h"

namespace quillon::cli {

// A grouping column of long-format data and the value that names a table.
struct GroupValue {
    std::string column;
    std::string value;
};

struct FileFit {
    std::string path;
    // The grouping columns' values of a table of long-format data, in the
    // order of --by; empty for a count file.
    std::vector<GroupValue> group;
    // Read as long-format data: a failure's line and column are the input's
    // (a count file's are the table's row and count column).
    bool longFormat = false;
    std::optional<RunResult> run;  // empty when the file could not be read
    // The rating analysis, when it was asked for and the table was read and
    // found valid; its analysis is empty for a table that is not rating data.
    std::optional<RatingOutcome> rating;
    // Every failure, in the order met: the conditions run's, the rating
    // analysis's (led by "Rating analysis: "), the pictures'. Empty when every
    // fit ran and every picture was written.
    std::vector<FileFailure> failures;
};

struct FileFitSettings {
    std::uint64_t equalSeed = 0;  // of both equal-variance fits (conditions and rating)
    std::uint64_t unequalSeed = 0;
    ModelChoice model = ModelChoice::Conditions;
    FitWay way = FitWay::Minimiser;  // of every fit
    // Concurrent for a single job; with several jobs the tables keep the
    // cores busy, and a thread per table would only add its start-up.
    FitSchedule schedule = FitSchedule::Concurrent;
    MinimiserHost* equalHost = nullptr;  // progress of each fit; none: quiet
    MinimiserHost* unequalHost = nullptr;
    MinimiserHost* ratingEqualHost = nullptr;
    MinimiserHost* ratingUnequalHost = nullptr;
    const PlotOptions* plot = nullptr;             // none: no picture
    const PlotOptions* probabilityPlot = nullptr;  // none: no probability-space picture
    const std::string* figure = nullptr;           // none: no figure
};

// A table of `rows` rows, more than any fit takes, refused (at its input
// line `line` of the first row past the limit, 0 for a count file).
FileFailure TooManyRowsFailure(std::size_t rows, int line = 0);

// Reads the count file at `path`; on a failure records it in `failures`
// and returns nothing. A file of more rows than a fit takes is counted to
// its end, not held.
std::optional<CountTable> ReadCountTable(const std::string& path, std::vector<FileFailure>& failures);

FileFit FitCountFile(const std::string& path, const FileFitSettings& settings);

// The same for a table already read: `fit` holds its name (path and group)
// and gets the results.
void FitTable(const CountTable& table, const FileFitSettings& settings, FileFit& fit);

// The exit status a file's outcome asks for, the worst of its failures: 0
// fitted, 1 unreadable or invalid input or an unwritable picture, 3 a
// numerical failure.
int ExitStatusOf(const FileFit& fit);

// The sentences for the user that are no failure: what each fit's account
// says (conditions, then rating), the rating categories merged, and why the
// table is not rating data.
std::vector<std::string> FileWarnings(const FileFit& fit);

}  // namespace quillon::cli
