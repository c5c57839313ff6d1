#include "analysis/probability/probability_roc_drawing.h"

#include "analysis/plot/surface.h"
#include "analysis/probability/curve_drawing.h"
#include "analysis/probability/legend_drawing.h"
#include "analysis/probability/probability_axes.h"
#include "analysis/probability/roc_points_drawing.h"

namespace quillon {

ProbabilityFrame DrawProbabilityRoc(Canvas& canvas, const PlotStyle& style, int width, int height,
                                    const ProbabilityRoc& roc, char decimalSeparator) {
    // The deviate plot's frame that PrepareSurface returns does not apply
    // here; only its clearing of the surface is wanted.
    PrepareSurface(canvas, style, width, height);
    const ProbabilityFrame frame = ProbabilityFrame::ForSurface(width, height);
    DrawProbabilityAxes(canvas, style, frame, decimalSeparator);
    if (roc.equal) DrawBinormalCurve(canvas, style, frame, *roc.equal, BinormalVariant::Equal);
    if (roc.unequal) DrawBinormalCurve(canvas, style, frame, *roc.unequal, BinormalVariant::Unequal);
    DrawRocPoints(canvas, frame, roc.points);
    DrawProbabilityLegend(canvas, style, frame, roc);
    return frame;
}

}  // namespace quillon
