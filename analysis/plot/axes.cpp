/*
 * Draws the two axes with their ticks and captions, and measures the box that these and the data
 * points need. Lengths are fractions of PlotUnit rounded to whole pixels, and positions go through
 * the frame's MapX and MapY. Both functions set the same label font before measuring text and
 * leave it set. PlotBounds repeats the caption placement of DrawAxes, so a change to one has to be
 * made in the other.
 */
#include "analysis/plot/axes.h"

#include <algorithm>

#include "analysis/plot/pen_width.h"
#include "analysis/plot/data_points.h"
#include "analysis/plot/round_half_even.h"
#include "toolkit/number_text.h"

namespace quillon {

namespace {

// Lengths as fractions of PlotUnit.
constexpr Real kTickHalfLength = 0.02L;
constexpr Real kLabelFontHeight = 0.07L;
constexpr Real kZfCaptionRaise = 0.08L;    // "Z(f)" above the right end of the Z(f) axis
constexpr Real kZhCaptionGap = 0.025L;     // "Z(h)" left of the top end of the Z(h) axis

// A tick label stands with its bottom on the tick: one text height above it.
constexpr const char* kLabelHeightSample = "1";

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

void DrawAxes(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame) {
    // Half a tick: with a PlotUnit of 100 it is 2 pixels on each side of the axis.
    const int t = RoundHalfEven(frame.PlotUnit * kTickHalfLength);
    const int originX = frame.MapX(0);
    const int originY = frame.MapY(0);

    canvas.SetPenWidth(PenPixels(canvas, style, style.axisPenWidth));
    canvas.SetPenColor(kBlack);
    Line(canvas, frame.MapX(frame.PlotXMin), originY, frame.MapX(frame.PlotXMax), originY);
    Line(canvas, originX, frame.MapY(frame.PlotYMin), originX, frame.MapY(frame.PlotYMax));

    canvas.SetFontHeight(RoundHalfEven(frame.PlotUnit * kLabelFontHeight));
    canvas.SetBrushStyle(BrushStyle::Clear);

    // The origin carries no tick and no label.
    for (int k = RoundHalfEven(frame.PlotXMin); k <= RoundHalfEven(frame.PlotXMax); ++k) {
        if (k == 0) continue;
        const int x = frame.MapX(k);
        Line(canvas, x, originY + t, x, originY - t);
        canvas.TextOut(x, originY + t, IntToStr(k));
    }
    canvas.TextOut(frame.MapX(frame.PlotXMax),
                   originY - RoundHalfEven(frame.PlotUnit * kZfCaptionRaise), "Z(f)");

    // Rounding the ends rather than truncating them keeps the last tick where an end of 3 is held
    // as 2.9999.
    for (int k = RoundHalfEven(frame.PlotYMin); k <= RoundHalfEven(frame.PlotYMax); ++k) {
        if (k == 0) continue;
        const int y = frame.MapY(k);
        Line(canvas, originX - t, y, originX + t, y);
        canvas.TextOut(originX + t, y - canvas.TextHeight(kLabelHeightSample), IntToStr(k));
    }
    // Subtracting the caption's own width makes it end at the gap left of the axis, whatever the
    // font size.
    canvas.TextOut(originX - canvas.TextWidth("Z(h)") - RoundHalfEven(frame.PlotUnit * kZhCaptionGap),
                   frame.MapY(frame.PlotYMax) - canvas.TextHeight(kLabelHeightSample), "Z(h)");
}

PixelBox PlotBounds(Canvas& canvas, const PlotFrame& frame) {
    // Text sizes depend on the current font, so it is set here too and the bounds can be asked for
    // before the axes are drawn.
    canvas.SetFontHeight(RoundHalfEven(frame.PlotUnit * kLabelFontHeight));
    const int r = PointRadius(frame);
    const int right = frame.MapX(frame.PlotXMax);
    // The "Z(f)" caption starts at the axis's right end, so that side needs the larger of its
    // width and a point's radius.
    return {frame.MapX(frame.PlotXMin) - r, frame.MapY(frame.PlotYMax) - canvas.TextHeight(kLabelHeightSample),
            right + std::max(r, canvas.TextWidth("Z(f)")), frame.MapY(frame.PlotYMin) + r};
}

}  // namespace quillon
