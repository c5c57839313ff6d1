#pragma once
// First drawing step: prepare a surface of width × height pixels and place the
// plot on it.

#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// Clears the surface to white when the style asks for it, and returns the frame
// centred on the surface with the style's fill factor (ranges still -1..1).
PlotFrame PrepareSurface(Canvas& canvas, const PlotStyle& style, int width, int height);

}  // namespace quillon
