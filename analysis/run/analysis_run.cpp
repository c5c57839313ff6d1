#include "analysis/run/analysis_run.h"

#include <future>

#include "analysis/plot/roc_plot.h"
#include "analysis/plot/variant_color.h"
#include "analysis/run/null_canvas.h"
#include "analysis/run/run_picture.h"
#include "analysis/run/table_reading.h"
#include "analysis/run/too_many_rows_error.h"
#include "minimiser/quiet_host.h"
#include "model/fitted_line.h"

namespace quillon {
namespace {

class RunSteps {
public:
    RunSteps(RunResult& result, const RunSettings& settings, RocPicture& picture)
        : result_(result), settings_(settings), picture_(picture) {}

    void FitBothModels() {
        const int rows = result_.data.NData;
        std::optional<RealVector> unequalStart;
        std::optional<TooManyRowsError> unequalTooLarge;
        try {
            unequalStart = StartVector(BinormalVariant::Unequal, rows);
        } catch (const TooManyRowsError& error) {
            unequalTooLarge = error;  // raised only after the equal-variance fit, as in order
        }
        // Where neither fit can hold the table, the user learns both limits at once.
        if (rows > kMostRowsFitted) throw TooManyRowsError(rows);
        const RealVector equalStart = StartVector(BinormalVariant::Equal, rows);

        // Its destructor waits for the thread, also when the equal-variance fit fails.
        std::future<FitOutcome> unequalFit;
        if (settings_.schedule == FitSchedule::Concurrent && unequalStart) {
            unequalFit = std::async(std::launch::async, [this, start = *unequalStart] {
                return Fit(BinormalVariant::Unequal, start);
            });
        }
        Complete(BinormalVariant::Equal, Fit(BinormalVariant::Equal, equalStart));
        if (unequalTooLarge) throw *unequalTooLarge;
        Complete(BinormalVariant::Unequal,
                 unequalFit.valid() ? unequalFit.get() : Fit(BinormalVariant::Unequal, *unequalStart));
        result_.statistics = AssessRun(result_.data, result_.equal->polish, result_.unequal->polish);
    }

private:
    // Reads only the counts of the run's data: safe beside Complete on the other fit.
    FitOutcome Fit(BinormalVariant variant, const RealVector& start) {
        const FitSettings& fit = variant == BinormalVariant::Equal ? settings_.equal : settings_.unequal;
        QuietHost quiet;
        return RunFit(result_.data, variant, start, fit.host ? *fit.host : quiet, fit.seed, fit.way);
    }

    void Complete(BinormalVariant variant, FitOutcome outcome) {
        const bool equal = variant == BinormalVariant::Equal;
        SetLineIntercepts(result_.data, outcome.muS, outcome.sigmaS);
        for (Sentence& sentence : ModelSentences(variant, FitNotes(outcome.polish))) {
            result_.warnings.push_back(std::move(sentence));
        }
        const FitOutcome& stored = *((equal ? result_.equal : result_.unequal) = std::move(outcome));
        std::optional<FitReport>& report = equal ? result_.equalReport : result_.unequalReport;
        report = MakeFitReport(stored, variant, settings_.decimalSeparator);
        picture_.AddFit(result_.data, variant, *report);
        picture_.AddLines(AccountLines(variant, stored, settings_.style.language), FitColor(variant));
    }

    RunResult& result_;
    const RunSettings& settings_;
    RocPicture& picture_;
};

// Why the run stopped, below what it drew.
void ShowRunError(RocPicture& picture, const RunError& error, PatternWriter language) {
    try {
        picture.AddLines({RunErrorLine(error, language)}, kBlack);
    } catch (const QuillonError&) {
        // A frame whose positions do not fit the surface's range has no place
        // for the line either; the run's error is reported all the same.
    }
}

}  // namespace

RunResult RunAnalysis(const CountTable& table, const RunSettings& settings, const SurfaceProvider& surface) {
    RunResult result;
    NullCanvas nothing;
    std::optional<RocPicture> picture;
    try {
        result.corrected = ReadCountTable(table, result.data);
        DrawingSurface drawing = surface ? surface() : DrawingSurface{};
        if (!drawing.canvas) drawing = {&nothing, kUndrawnSurfaceWidth, kUndrawnSurfaceHeight};
        result.drawingStarted = true;

        picture.emplace(*drawing.canvas, RunPictureStyle(settings.style, result.data.NData), drawing.width,
                        drawing.height, result.data, result.corrected, settings.heading);
        RunSteps(result, settings, *picture).FitBothModels();
    } catch (const QuillonError& error) {
        result.error = DescribeRunError(error);
    }
    if (result.error && picture) ShowRunError(*picture, *result.error, settings.style.language);
    return result;
}

}  // namespace quillon
