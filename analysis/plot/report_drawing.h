#pragma once
// One fit's report on the plot: the mu and sigma lines beside the point
// (0.5, -0.5) of the frame, and the criterion lines at the left margin, the
// unequal-variance ones in rows 1..N, the equal-variance ones in rows N+2..2N+1.

#include "analysis/plot/fit_report.h"
#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "model/binormal_variant.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

void DrawReport(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame,
                const FitReport& report, BinormalVariant variant);

}  // namespace quillon
