#include "analysis/plot/fitted_line_drawing.h"

#include "analysis/plot/pen_width.h"
#include "analysis/plot/variant_color.h"
#include "model/fitted_line.h"

namespace quillon {

void DrawFittedLine(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame,
                    const FitData& data, BinormalVariant variant) {
    canvas.SetPenWidth(PenPixels(canvas, style,
                                 variant == BinormalVariant::Equal ? style.equalLinePenWidth
                                                                   : style.unequalLinePenWidth));
    canvas.SetPenColor(FitColor(variant));

    // The line rises from left to right (sigma_s > 0), so it can leave the
    // frame only through the bottom at its start and the top at its end.
    Real xs = frame.PlotXMin;
    if (frame.PlotYMin > LineZh(data, frame.PlotXMin)) xs = LineZf(data, frame.PlotYMin);
    Real xe = frame.PlotXMax;
    if (frame.PlotYMax < LineZh(data, frame.PlotXMax)) xe = LineZf(data, frame.PlotYMax);

    canvas.MoveTo(frame.MapX(xs), frame.MapY(LineZh(data, xs)));
    canvas.LineTo(frame.MapX(xe), frame.MapY(LineZh(data, xe)));
}

}  // namespace quillon
