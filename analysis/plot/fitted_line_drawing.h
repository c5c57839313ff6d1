#pragma once
// The fitted straight line of one model across the frame.

#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// Draws the line of LineZh/LineZf with the intercepts LineZh0 and LineZf0 now
// in `data` (set them for `variant` first), from the left edge of the frame to
// its right edge; a start below the frame moves to where the line crosses the
// bottom edge, an end above it to where it crosses the top edge. Raises
// InvalidOperationError when both intercepts are 0 (mu_s = 0).
void DrawFittedLine(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame,
                    const FitData& data, BinormalVariant variant);

}  // namespace quillon
