#pragma once
// The key of the ROC in probability space, in the square's lower right
// corner (below the diagonal, where a ROC above chance leaves room): a short
// line in each drawn model's colour with its name, and a point with its
// interval bar saying which intervals the bars are.

#include "analysis/plot/plot_style.h"
#include "analysis/probability/probability_frame.h"
#include "analysis/probability/probability_roc.h"
#include "toolkit/canvas/canvas.h"
#include "toolkit/sentence.h"

namespace quillon {

inline constexpr SentencePattern kEqualLegend = QUILLON_SENTENCE("Legend", "Equal variance");
inline constexpr SentencePattern kUnequalLegend = QUILLON_SENTENCE("Legend", "Unequal variance");
inline constexpr SentencePattern kIntervalLegend = QUILLON_SENTENCE("Legend", "Data, 95 % Wilson score intervals");

void DrawProbabilityLegend(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                           const ProbabilityRoc& roc);

}  // namespace quillon
