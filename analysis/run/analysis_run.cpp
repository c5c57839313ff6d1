#include "analysis/run/analysis_run.h"

#include <exception>
#include <future>

#include "analysis/plot/roc_plot.h"
#include "analysis/plot/variant_color.h"
#include "analysis/run/growth_limits.h"
#include "analysis/run/null_canvas.h"
#include "analysis/run/run_picture.h"
#include "analysis/run/second_thread.h"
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

        // The task uses this run: it is waited for on every way out, also
        // when the equal-variance fit fails (before the result it fills goes).
        std::optional<AssessedFit> unequalResult;
        std::future<void> unequalFit;
        const WaitOnLeaving waiter{unequalFit};
        const bool concurrent = settings_.schedule == FitSchedule::Concurrent;
        if (concurrent && unequalStart) {
            unequalFit = OnSecondThread([this, &unequalResult, start = *unequalStart] {
                AssessedFit& fit = unequalResult.emplace(AssessedFit{Fit(BinormalVariant::Unequal, start), {}});
                fit.assessment = Assess(BinormalVariant::Unequal, fit.outcome.polish);
            });
        }
        Complete(BinormalVariant::Equal, Fit(BinormalVariant::Equal, equalStart));
        // While the other thread still fits or assesses its model.
        Assessment equal = concurrent ? Assess(BinormalVariant::Equal, result_.equal->polish) : Assessment{};
        if (unequalTooLarge) throw *unequalTooLarge;
        Assessment unequal;
        if (unequalFit.valid()) {
            unequalFit.get();  // what the fit raised, raised here
            Complete(BinormalVariant::Unequal, std::move(unequalResult->outcome));
            unequal = std::move(unequalResult->assessment);
        } else {
            Complete(BinormalVariant::Unequal, Fit(BinormalVariant::Unequal, *unequalStart));
        }
        if (!settings_.assess) return;
        const YesNoObjective equalObjective(result_.data, BinormalVariant::Equal);
        const YesNoObjective unequalObjective(result_.data, BinormalVariant::Unequal);
        ModelFit equalModel = concurrent ? equal.Model() : AssessModel(equalObjective, result_.equal->polish);
        ModelFit unequalModel = concurrent ? unequal.Model() : AssessModel(unequalObjective, result_.unequal->polish);
        result_.statistics = CompareModels(std::move(equalModel), std::move(unequalModel), unequalObjective);
        ShowLimits(*result_.equal, result_.statistics->equal.statistics);
        ShowLimits(*result_.unequal, result_.statistics->unequal.statistics);
    }

private:
    // One model's statistics, or what raised instead of them: kept until
    // the run comes to where it takes both models' statistics, in order.
    struct Assessment {
        std::optional<ModelFit> model;
        std::exception_ptr failure;

        ModelFit Model() {
            if (failure) std::rethrow_exception(failure);
            return std::move(*model);
        }
    };

    struct AssessedFit {
        FitOutcome outcome;
        Assessment assessment;
    };

    struct WaitOnLeaving {
        std::future<void>& task;
        ~WaitOnLeaving() {
            if (task.valid()) task.wait();
        }
    };

    // Reads only the counts of the run's data, as Fit does; empty where the
    // run is not to assess its models.
    Assessment Assess(BinormalVariant variant, const PolishResult& polish) const {
        if (!settings_.assess) return {};
        try {
            return {AssessModel(YesNoObjective(result_.data, variant), polish), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    }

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
        report = MakeFitReport(ShownEstimates(stored), variant, settings_.decimalSeparator);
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
