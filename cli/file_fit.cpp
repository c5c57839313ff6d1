#include "cli/file_fit.h"

#include <algorithm>
#include <limits>

#include "analysis/probability/probability_roc.h"
#include "analysis/rating/too_many_criteria_error.h"
#include "analysis/run/too_many_rows_error.h"
#include "cli/exit_status.h"
#include "cli/plot_file.h"
#include "countfile/count_file.h"
#include "pictures/figure_file.h"
#include "pictures/picture_file.h"

namespace quillon::cli {
namespace {

// Leads the messages of the rating analysis, which share the file with the conditions run's.
constexpr const char* kRatingLead = "Rating analysis: ";

FileFailure ReadFailure(const std::string& message, int line = 0, int column = 0) {
    return {FileStep::Read, message, line, column};
}

FileFailure PictureFailure(const InOutError& error) { return {FileStep::Picture, error.what()}; }

PlotStyle StyleOf(const PlotOptions* plot) { return plot && plot->pageStyle ? kPageStyle : kScreenStyle; }

RunSettings RunSettingsFor(const FileFitSettings& settings) {
    RunSettings run;
    run.style = StyleOf(settings.plot);
    run.equal = {settings.equalHost, settings.equalSeed, settings.way};
    run.unequal = {settings.unequalHost, settings.unequalSeed, settings.way};
    run.schedule = settings.schedule;
    return run;
}

// The rating analysis of the run's counts; an error of its fits is recorded
// and leaves it out.
void AnalyseRatingOf(const FitData& data, const FileFitSettings& settings, FileFit& fit) {
    try {
        fit.rating = AnalyseRating(data, {settings.ratingEqualHost, settings.equalSeed, settings.way},
                                   {settings.ratingUnequalHost, settings.unequalSeed, settings.way});
    } catch (const TooManyCriteriaError& error) {
        fit.failures.push_back({RunErrorKind::TooManyRows, kRatingLead + std::string(error.what())});
    } catch (const QuillonError& error) {
        const RunError described = DescribeRunError(error);
        fit.failures.push_back({described.kind, kRatingLead + described.message, 0, 0, described.alreadyShown});
    }
}

// The statistics whose curves the probability-space picture shows: the
// rating analysis's where it is the one asked for, else the conditions run's.
const RunStatistics* PictureStatistics(const FileFit& fit, ModelChoice model) {
    if (model == ModelChoice::Rating && fit.rating && fit.rating->analysis) return &fit.rating->analysis->statistics;
    return fit.run->statistics ? &*fit.run->statistics : nullptr;
}

// The probability-space picture, once both fits have run.
void WriteProbabilityPlot(const PlotOptions& options, ModelChoice model, FileFit& fit) {
    const RunStatistics* statistics = PictureStatistics(fit, model);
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

// A numerical failure ends the fit that was running: the equal-variance one
// first, then the unequal-variance one; the message leads with its model.
std::string FailedModelLead(const RunResult& run, const RunError& error) {
    if (!IsNumericalFailure(error.kind)) return "";
    return run.equal ? "Unequal variance: " : "Equal variance: ";
}

}  // namespace

FileFailure TooManyRowsFailure(std::size_t rows, int line) {
    const int shown = static_cast<int>(std::min<std::size_t>(rows, std::numeric_limits<int>::max()));
    return {RunErrorKind::TooManyRows, TooManyRowsError(shown).what(), line};
}

std::optional<CountTable> ReadCountTable(const std::string& path, std::vector<FileFailure>& failures) {
    try {
        // A table longer than any fit takes is counted, not held.
        CountFileLoad load = LoadCountFile(path, {kMostRowsFitted, PastRowLimit::Count});
        if (load.pastLimit) {
            failures.push_back(TooManyRowsFailure(load.rowCount));
            return std::nullopt;
        }
        if (load.shortLine) {
            const ShortLineError& error = *load.shortLine;
            failures.push_back(ReadFailure(error.what(), error.lineNumber(), error.missingFieldIndex() + 1));
            return std::nullopt;
        }
        return std::move(load.rows);
    } catch (const FileRefusedAtLineError& error) {
        failures.push_back(ReadFailure(error.what(), error.lineNumber()));
    } catch (const QuillonError& error) {
        failures.push_back(ReadFailure(error.what()));
    }
    return std::nullopt;
}

FileFit FitCountFile(const std::string& path, const FileFitSettings& settings) {
    FileFit fit;
    fit.path = path;
    const std::optional<CountTable> table = ReadCountTable(path, fit.failures);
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
    fit.run = RunAnalysis(table, RunSettingsFor(settings), surface);
    if (const std::optional<RunError>& error = fit.run->error) {
        fit.failures.push_back({error->kind, FailedModelLead(*fit.run, *error) + error->message, error->row,
                                error->column, error->alreadyShown});
    }
    if (IncludesRating(settings.model) && fit.run->drawingStarted) AnalyseRatingOf(fit.run->data, settings, fit);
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
        status = std::max(status, IsNumericalFailure(failure.kind) ? kExitNumericalFailure : kExitBadInput);
    }
    return status;
}

std::vector<std::string> FileWarnings(const FileFit& fit) {
    std::vector<std::string> warnings;
    if (fit.run) warnings = fit.run->warnings;
    if (!fit.rating) return warnings;
    if (!fit.rating->analysis) {
        warnings.push_back(fit.rating->notRatingReason);
        return warnings;
    }
    const std::string& merged = fit.rating->analysis->table.mergeNote;
    if (!merged.empty()) warnings.push_back(kRatingLead + merged);
    for (const auto& [variant, model] : {std::pair{BinormalVariant::Equal, &fit.rating->analysis->equal},
                                         std::pair{BinormalVariant::Unequal, &fit.rating->analysis->unequal}}) {
        for (const std::string& sentence : ModelSentences(variant, FitNotes(model->polish))) {
            warnings.push_back(kRatingLead + sentence);
        }
    }
    return warnings;
}

}  // namespace quillon::cli
