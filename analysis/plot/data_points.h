#pragma once
// One blue disc per table row at (Zf[i], Zh[i]).

#include <vector>

#include "analysis/plot/plot_frame.h"
#include "model/fit_data.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// corrected[i] says that row i's plotted rate was 0 or 1 and its deviate was
// taken from the 1/(2n) correction; such a point is drawn hollow (outline only)
// so the reader can tell it apart. Indexed like FitData's arrays: element i
// for row i = 1..NData, element 0 unused. An empty vector means no row was
// corrected; any other vector shorter than NData + 1 raises RangeError.
// Radius of a point's disc in surface pixels: round(PlotUnit × 0.015), but
// at least 3, so that a small picture still shows discs.
int PointRadius(const PlotFrame& frame);

void DrawDataPoints(Canvas& canvas, const PlotFrame& frame, const FitData& data,
                    const std::vector<bool>& corrected);

}  // namespace quillon
