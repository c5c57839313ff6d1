#pragma once
// The frame of the ROC in probability space: the unit square's outline,
// ticks with their rates at every 0.2 on both axes, the captions
// "False-alarm rate" (below) and "Hit rate" (above the left axis), and the
// chance diagonal from (0, 0) to (1, 1) in grey. Leaves the brush clear.

#include "analysis/plot/plot_style.h"
#include "analysis/probability/probability_frame.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

inline constexpr Color kChanceLineColor{160, 160, 160};

// Ticks per axis beyond the one at 0: a tick every 1 / kTickIntervals.
inline constexpr int kTickIntervals = 5;

// `decimalSeparator` is that of the tick labels ("0.2").
void DrawProbabilityAxes(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                         char decimalSeparator);

}  // namespace quillon
