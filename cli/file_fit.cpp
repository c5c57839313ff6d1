#include "cli/file_fit.h"

#include "app/count_file.h"
#include "cli/exit_status.h"
#include "cli/plot_file.h"

namespace quillon::cli {
namespace {

FileFailure ReadFailure(const std::string& message, int line = 0, int column = 0) {
    return {"read", message, line, column};
}

// Reads the file; on a failure records it and returns nothing.
std::optional<CountTable> ReadTable(const std::string& path, FileFit& fit) {
    try {
        CountFileLoad load = LoadCountFile(path);
        if (load.shortLine) {
            const ShortLineError& error = *load.shortLine;
            fit.failure = ReadFailure(error.what(), error.lineNumber(), error.missingFieldIndex() + 1);
            return std::nullopt;
        }
        return std::move(load.rows);
    } catch (const NotTextFileError& error) {
        fit.failure = ReadFailure(error.what(), error.lineNumber());
    } catch (const QuillonError& error) {
        fit.failure = ReadFailure(error.what());
    }
    return std::nullopt;
}

RunSettings RunSettingsFor(const FileFitSettings& settings) {
    RunSettings run;
    run.style = settings.plot && settings.plot->pageStyle ? kPageStyle : kScreenStyle;
    run.equal = {settings.equalHost, settings.equalSeed};
    run.unequal = {settings.unequalHost, settings.unequalSeed};
    run.schedule = FitSchedule::Concurrent;
    return run;
}

}  // namespace

FileFit FitCountFile(const std::string& path, const FileFitSettings& settings) {
    FileFit fit;
    fit.path = path;
    const std::optional<CountTable> table = ReadTable(path, fit);
    if (!table) return fit;

    std::optional<PlotFile> plot;
    std::optional<FileFailure> plotFailure;
    SurfaceProvider surface;
    if (settings.plot) {
        // A picture that cannot be started leaves the fits to run undrawn.
        surface = [&]() -> DrawingSurface {
            try {
                return plot.emplace(*settings.plot).Begin();
            } catch (const InOutError& error) {
                plot.reset();
                plotFailure = FileFailure{"plot", error.what(), 0, 0};
                return {};
            }
        };
    }
    fit.run = RunAnalysis(*table, RunSettingsFor(settings), surface);
    if (const std::optional<RunError>& error = fit.run->error) {
        fit.failure = FileFailure{RunErrorKindName(error->kind), error->message, error->row, error->column};
    }
    if (plot) {
        // What was drawn before a failure stays in the picture, as in the window.
        try {
            plot->Finish();
        } catch (const InOutError& error) {
            plotFailure = FileFailure{"plot", error.what(), 0, 0};
        }
    }
    if (!fit.failure) fit.failure = plotFailure;
    return fit;
}

int ExitStatusOf(const FileFit& fit) {
    if (!fit.failure) return kExitFitted;
    const std::string& kind = fit.failure->kind;
    const bool numerical = kind == RunErrorKindName(RunErrorKind::FloatingPoint) ||
                           kind == RunErrorKindName(RunErrorKind::Range) ||
                           kind == RunErrorKindName(RunErrorKind::Numerical);
    return numerical ? kExitNumericalFailure : kExitBadInput;
}

}  // namespace quillon::cli
