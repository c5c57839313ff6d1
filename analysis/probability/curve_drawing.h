#pragma once
// The fitted binormal ROC of one model in probability space, as a polyline in
// the model's colour (red for equal variance, black for unequal) and pen width.

#include "analysis/plot/plot_style.h"
#include "analysis/probability/binormal_curve.h"
#include "analysis/probability/probability_frame.h"
#include "model/binormal_variant.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// The pen width of a model's curve, as of its line in the deviate plot.
int CurvePenWidth(const PlotStyle& style, BinormalVariant variant);

void DrawBinormalCurve(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                       const BinormalCurve& curve, BinormalVariant variant);

}  // namespace quillon
