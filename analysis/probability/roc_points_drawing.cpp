/*
 * Draws every point as two capped interval bars and a disc, with one pen and brush setting for the
 * whole loop.
 */
#include "analysis/probability/roc_points_drawing.h"

namespace quillon {

namespace {

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

void DrawRocPoints(Canvas& canvas, const ProbabilityFrame& frame, const std::vector<RocPoint>& points) {
    // With a unit of 600 the radius is 4.8, rounded to 5 pixels, and a cap reaches 4 pixels to
    // either side.
    const int r = frame.Length(kRocPointRadius);
    const int cap = frame.Length(kIntervalCapHalfLength);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(kRocPointColor);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(kRocPointColor);
    for (const RocPoint& point : points) {
        const int x = frame.MapX(point.falseAlarm.rate);
        const int y = frame.MapY(point.hit.rate);

        // The ends are mapped separately because the interval is seldom symmetric about the rate:
        // 0 of 10 gives 0 to about 0.28, a bar on one side only.
        const int xLow = frame.MapX(point.falseAlarm.ci95.lower);
        const int xHigh = frame.MapX(point.falseAlarm.ci95.upper);
        Line(canvas, xLow, y, xHigh, y);
        Line(canvas, xLow, y - cap, xLow, y + cap);
        Line(canvas, xHigh, y - cap, xHigh, y + cap);

        const int yLow = frame.MapY(point.hit.ci95.lower);
        const int yHigh = frame.MapY(point.hit.ci95.upper);
        Line(canvas, x, yLow, x, yHigh);
        Line(canvas, x - cap, yLow, x + cap, yLow);
        Line(canvas, x - cap, yHigh, x + cap, yHigh);

        canvas.Ellipse(x - r, y - r, x + r, y + r);
    }
}

}  // namespace quillon
