#pragma once
// The key of the ROC in probability space, in the square's lower right
// corner (below the diagonal, where a ROC above chance leaves room): a short
// line in each drawn model's colour with its name, and a point with its
// interval bar saying which intervals the bars are.

#include "analysis/plot/plot_style.h"
#include "analysis/probability/probability_frame.h"
#include "analysis/probability/probability_roc.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

inline constexpr std::string_view kEqualLegend = "Equal variance";
inline constexpr std::string_view kUnequalLegend = "Unequal variance";
inline constexpr std::string_view kIntervalLegend = "Data, 95 % Wilson score intervals";

void DrawProbabilityLegend(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                           const ProbabilityRoc& roc);

}  // namespace quillon
