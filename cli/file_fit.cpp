#include "cli/file_fit.h"

#include <algorithm>
#include <limits>

#include "analysis/probability/probability_roc.h"
#include "cli/exit_status.h"
#include "cli/plot_file.h"
#include "countfile/count_file_errors.h"
#include "pictures/figure_file.h"
#include "pictures/picture_file.h"

namespace quillon::cli {
namespace {

FileFailure PictureFailure(const InOutError& error) { return {FileStep::Picture, error.what()}; }

// The run's settings need a style even when nothing is drawn; without a plot it is the screen
// style.
PlotStyle StyleOf(const PlotOptions* plot) { return plot && plot->pageStyle ? kPageStyle : kScreenStyle; }

// The statistics whose curves the probability-space picture shows: the
// rating analysis's where it is the one asked for, else the conditions run's.
const RunStatistics* PictureStatistics(const FileFit& fit, ModelChoice model) {
    // With both analyses asked for, the conditions run's statistics are taken. They also stand in
    // when the rating analysis was asked for alone but gave no result. `fit.run` must already be
    // set, since it is read without a test.
    if (model == ModelChoice::Rating && fit.rating && fit.rating->analysis) return &fit.rating->analysis->statistics;
    return fit.run->statistics ? &*fit.run->statistics : nullptr;
}

// The probability-space picture, once both fits have run.
void WriteProbabilityPlot(const PlotOptions& options, ModelChoice model, FileFit& fit) {
    const RunStatistics* statistics = PictureStatistics(fit, model);
    // No statistics means no picture, and no failure is added for it here.
    if (!statistics) return;
    try {
        WriteProbabilityPicture(options.file, MakeProbabilityRoc(fit.run->data, *statistics), options.width,
                                options.height, StyleOf(&options));
    } catch (const InOutError& error) {
        fit.failures.push_back(PictureFailure(error));
    }
}

// The figure of whatever the run drew, as the window's 図を保存 writes it.
void WriteFigure(const std::string& file, FileFit& fit) {
    if (!fit.run->drawingStarted) return;
    try {
        WriteFigureFile(file, *fit.run);
    } catch (const InOutError& error) {
        fit.failures.push_back(PictureFailure(error));
    }
}

}  // namespace

FileFit FitCountFile(const std::string& path, const FileFitSettings& settings) {
    FileFit fit;
    fit.path = path;
    const std::optional<CountTable> table = ReadCountTable(path, fit.failures);
    // After a failed read `fit.run` stays empty, and users of the result must test it before
    // looking inside.
    if (table) FitTable(*table, settings, fit);
    return fit;
}

void FitTable(const CountTable& table, const FileFitSettings& settings, FileFit& fit) {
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
                plotFailure = PictureFailure(error);
                return {};
            }
        };
    }
    static_cast<api::TableFit&>(fit) = api::FitTable(table, settings, {StyleOf(settings.plot), surface});
    if (plot) {
        // What was drawn before a failure stays in the picture, as in the window.
        try {
            plot->Finish();
        } catch (const InOutError& error) {
            plotFailure = PictureFailure(error);
        }
    }
    if (plotFailure) fit.failures.push_back(*plotFailure);
    if (settings.probabilityPlot) WriteProbabilityPlot(*settings.probabilityPlot, settings.model, fit);
    if (settings.figure) WriteFigure(*settings.figure, fit);
}

int ExitStatusOf(const FileFit& fit) {
    int status = kExitFitted;
    for (const FileFailure& failure : fit.failures) {
        // Taking the larger value works because the statuses rise with severity. An unwritable
        // picture followed by a numerical failure gives max(0, 1) = 1, then max(1, 3) = 3.
        status = std::max(status, IsNumericalFailure(failure.kind) ? kExitNumericalFailure : kExitBadInput);
    }
    return status;
}

}  // namespace quillon::cli
