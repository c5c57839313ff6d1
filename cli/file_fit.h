#pragma once
// One count file through the analysis run: read, fit both models (on two
// threads), and optionally draw the plot to a file.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/run/analysis_run.h"
#include "cli/cli_options.h"
#include "minimiser/minimiser_host.h"

namespace quillon::cli {

// Why a file produced no complete result, in the form every output needs.
struct FileFailure {
    std::string kind;     // "read", "plot", or a RunErrorKindName
    std::string message;  // may hold several lines
    int line = 0;         // line of the count file (= table row), 0 when unknown
    int column = 0;       // count column from 1, 0 when unknown
};

struct FileFit {
    std::string path;
    std::optional<RunResult> run;        // empty when the file could not be read
    std::optional<FileFailure> failure;  // empty when both fits ran (and were drawn)
};

struct FileFitSettings {
    std::uint64_t equalSeed = 0;
    std::uint64_t unequalSeed = 0;
    MinimiserHost* equalHost = nullptr;  // progress of each fit; none: quiet
    MinimiserHost* unequalHost = nullptr;
    const PlotOptions* plot = nullptr;   // none: no picture
};

FileFit FitCountFile(const std::string& path, const FileFitSettings& settings);

// The exit status a file's outcome asks for: 0 fitted, 1 unreadable or
// invalid input or an unwritable plot, 3 a numerical failure.
int ExitStatusOf(const FileFit& fit);

}  // namespace quillon::cli
