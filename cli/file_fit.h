#pragma once
// One count file through the analysis run: read, fit both models (on two
// threads for a single job), with --model rating or both the rating
// analysis of the same counts, and optionally the pictures drawn to files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/table_fit.h"
#include "cli/cli_options.h"
#include "cli/file_failure.h"

namespace quillon::cli {

// A grouping column of long-format data and the value that names a table.
struct GroupValue {
    std::string column;
    std::string value;
};

// The entry's fit of the table (its failures followed by the pictures'),
// named by its file.
struct FileFit : api::TableFit {
    std::string path;
    // The grouping columns' values of a table of long-format data, in the
    // order of --by; empty for a count file.
    std::vector<GroupValue> group;
    // Read as long-format data: a failure's line and column are the input's
    // (a count file's are the table's row and count column).
    bool longFormat = false;
};

// The entry's settings (a single job fits each table's two fits at once;
// with several jobs the tables keep the cores busy, and a thread per table
// would only add its start-up), and the pictures.
struct FileFitSettings : api::TableSettings {
    const PlotOptions* plot = nullptr;             // none: no picture
    const PlotOptions* probabilityPlot = nullptr;  // none: no probability-space picture
    const std::string* figure = nullptr;           // none: no figure
};

using api::ReadCountTable;

FileFit FitCountFile(const std::string& path, const FileFitSettings& settings);

// The same for a table already read: `fit` holds its name (path and group)
// and gets the results.
void FitTable(const CountTable& table, const FileFitSettings& settings, FileFit& fit);

// The exit status a file's outcome asks for, the worst of its failures: 0
// fitted, 1 unreadable or invalid input or an unwritable picture, 3 a
// numerical failure.
int ExitStatusOf(const FileFit& fit);

}  // namespace quillon::cli
