#pragma once
// One analysis run, shared by the result window, the printed page and the
// command line: the count table is read and checked, the normal deviates of
// its rates computed, the plot's frame, axes and points drawn, and the two
// maximum-likelihood fits made (each polished to the exact maximum), each
// followed by its line and its report, and at the end both models assessed.
//
// The run owns all its data (RunResult::data): a second run, started while
// one is still fitting, never touches the first one's data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/plot/fit_report.h"
#include "analysis/plot/plot_style.h"
#include "analysis/run/model_fit.h"
#include "analysis/run/run_error.h"
#include "analysis/statistics/run_statistics.h"
#include "minimiser/minimiser_host.h"
#include "model/count_row.h"
#include "model/fit_data.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// Where the run draws: a canvas of width × height pixels.
struct DrawingSurface {
    Canvas* canvas = nullptr;
    int width = 0;
    int height = 0;
};

// Asked for the surface once the table has been read and found valid, just
// before the first drawing step, so a window is laid out (or a print job
// started) only for a table that will be drawn. A surface without a canvas,
// or no provider at all, runs the same steps on a canvas that draws nothing.
using SurfaceProvider = std::function<DrawingSurface()>;

enum class FitSchedule {
    // The equal-variance fit, then the unequal-variance one, on the calling
    // thread: for the desktop program, whose host pumps the GUI's messages.
    InOrder,
    // The unequal-variance fit and its statistics on a second thread (one
    // kept for all runs, OnSecondThread) while the equal-variance fit and
    // its statistics run on the calling thread. Drawing, results and errors come out exactly as in order; only
    // the wall time differs. Both hosts must then accept calls from another
    // thread.
    Concurrent,
};

struct FitSettings {
    MinimiserHost* host = nullptr;   // progress of this fit; none: a quiet host
    std::uint64_t seed = 0;          // seeds the minimiser's restart shake
    FitWay way = FitWay::Minimiser;  // Direct: no minimiser, so host and seed go unused
};

struct RunSettings {
    PlotStyle style = kScreenStyle;
    FitSettings equal;
    FitSettings unequal;
    char decimalSeparator = '.';  // of the report's numbers
    std::string heading;          // a line at the top of the picture; empty: none
    FitSchedule schedule = FitSchedule::InOrder;
    // Whether both models are assessed (RunResult::statistics); a front end
    // that writes no statistics saves their work.
    bool assess = true;
};

struct RunResult {
    // The run's counts, deviates and estimates (arrays indexed by row 1..N).
    FitData data;
    // Per row (element 0 unused) whether its plotted point used the 1/(2n)
    // correction of a rate of 0 or 1; empty when the table was not read.
    std::vector<bool> corrected;
    // The fits that ran, with their report texts; empty for a fit that did not.
    std::optional<FitOutcome> equal;
    std::optional<FitOutcome> unequal;
    std::optional<FitReport> equalReport;
    std::optional<FitReport> unequalReport;
    // Both models assessed and compared; only when both fits ran and the
    // settings ask for it.
    std::optional<RunStatistics> statistics;
    // The plain sentences about each fit (FitNotes: zero cells that send a
    // criterion off, the other way to the maximum, a ridge, no maximum), led
    // by the model's name ("Unequal variance: The model is not identifiable
    // ..."), in the order of the fits.
    std::vector<Sentence> warnings;
    // Lines about the analysis as a whole, after the fits' accounts on the
    // picture and above the copied report: none for the conditions analysis;
    // the rating analysis names itself and the categories it merged
    // (RatingRun).
    std::vector<Sentence> notes;
    // Why the run ended early; empty when both fits ran and were drawn.
    std::optional<RunError> error;
    // True when the table was valid, so drawing began.
    bool drawingStarted = false;
};

// Surface size of a run that draws nothing.
inline constexpr int kUndrawnSurfaceWidth = 1200;
inline constexpr int kUndrawnSurfaceHeight = 800;

// The whole run, in this order: read and check the table (an invalid one ends
// the run before anything is drawn); ask for the surface; lay it out and
// draw the heading, the axes and the points (RocPicture); the equal-variance
// fit, its line, report and the short lines of its account; the same for the
// unequal-variance fit; the statistics of both. A failure ends the run where
// it happens and is returned in `error`; what was drawn stays, with a line
// below it that says why the run stopped.
// A table of 19 rows gets the equal-variance fit only, one of 20 or more no
// fit (TooManyRows). The run shows no message itself.
RunResult RunAnalysis(const CountTable& table, const RunSettings& settings, const SurfaceProvider& surface = {});

}  // namespace quillon
