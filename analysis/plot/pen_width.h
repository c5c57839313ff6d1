#pragma once
// The width on the device of a pen of the style's plot.

#include "analysis/plot/plot_style.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// `pixels` as the style sets them, widened where the canvas's resolution
// would make them thinner on paper than the style's least width.
int PenPixels(Canvas& canvas, const PlotStyle& style, int pixels);

}  // namespace quillon
