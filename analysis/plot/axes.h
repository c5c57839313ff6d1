#pragma once
// The two axes through the origin, a tick with its number at every whole
// deviate but 0, and the captions "Z(f)" and "Z(h)". Leaves the brush clear.

#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

void DrawAxes(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame);

}  // namespace quillon
