#pragma once
// The ROC in probability space: hit rate against false-alarm rate, 0 to 1 on
// both axes, the chance diagonal, one point per table row with its 95 %
// Wilson score intervals, and the fitted curve of each model (equal variance
// red, unequal black), drawn on a Canvas of width × height pixels.
//
// In order: the surface cleared (when the style asks for it), the axes and
// the diagonal, the curves, the points on top of them, the legend.

#include "analysis/plot/plot_style.h"
#include "analysis/probability/probability_frame.h"
#include "analysis/probability/probability_roc.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// Returns the frame the picture was drawn in. `decimalSeparator` is that of
// the tick labels.
ProbabilityFrame DrawProbabilityRoc(Canvas& canvas, const PlotStyle& style, int width, int height,
                                    const ProbabilityRoc& roc, char decimalSeparator = '.');

}  // namespace quillon
