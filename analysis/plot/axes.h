#pragma once
// The two axes through the origin, a tick with its number at every whole
// deviate but 0, and the captions "Z(f)" and "Z(h)". Leaves the brush clear.

#include "analysis/plot/pixel_box.h"
#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

void DrawAxes(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame);

// What the axes, their captions and the data points cover: the frame's
// ranges, "Z(h)" and the top label above them, "Z(f)" beyond the right end,
// a point's radius around. Sets the labels' font to measure them.
PixelBox PlotBounds(Canvas& canvas, const PlotFrame& frame);

}  // namespace quillon
