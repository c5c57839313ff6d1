/*
 * Draws a model's curve by mapping the traced rates to pixels and joining them, with the pen width
 * and colour chosen by variant.
 */
#include "analysis/probability/curve_drawing.h"

#include "analysis/plot/variant_color.h"

namespace quillon {

int CurvePenWidth(const PlotStyle& style, BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? style.equalLinePenWidth : style.unequalLinePenWidth;
}

void DrawBinormalCurve(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                       const BinormalCurve& curve, BinormalVariant variant) {
    canvas.SetPenWidth(CurvePenWidth(style, variant));
    canvas.SetPenColor(FitColor(variant));
    bool started = false;
    int lastX = 0;
    int lastY = 0;
    // The trace starts at (0, 0), which only places the pen. The last pixel is compared from the
    // second point on, so its initial zeros are never taken for a drawn position.
    for (const RatePair& point : TraceCurve(curve)) {
        const int x = frame.MapX(point.falseAlarm);
        const int y = frame.MapY(point.hit);
        if (!started) {
            canvas.MoveTo(x, y);
            started = true;
        } else if (x != lastX || y != lastY) {
            // Criteria that land on the same pixel add nothing to the picture.
            canvas.LineTo(x, y);
        }
        lastX = x;
        lastY = y;
    }
}

}  // namespace quillon
