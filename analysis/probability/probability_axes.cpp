/*
 * Draws the fixed background of the probability plot: the diagonal, the outline over its ends,
 * then ticks, labels and captions outside the square. One loop serves both axes, since they share
 * the same rates and label texts. The steps rely on the pen, brush and font set before them, so
 * their order matters.
 */
#include "analysis/probability/probability_axes.h"

#include "toolkit/number_text.h"

namespace quillon {

namespace {

// Lengths as fractions of the frame's unit.
constexpr Real kTickLength = 0.015L;
constexpr Real kLabelFontHeight = 0.035L;
constexpr Real kLabelGap = 0.006L;  // between a tick's end and its label

// Enough digits for the tick rates (0.2, 0.4, ...).
constexpr int kLabelPrecision = 5;

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

void DrawProbabilityAxes(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                         char decimalSeparator) {
    canvas.SetPenWidth(style.axisPenWidth);
    canvas.SetPenColor(kChanceLineColor);
    Line(canvas, frame.MapX(0), frame.MapY(0), frame.MapX(1), frame.MapY(1));

    canvas.SetPenColor(kBlack);
    canvas.SetBrushStyle(BrushStyle::Clear);
    // The + 1 puts the right and lower edges on right() and bottom themselves, as Rectangle stops
    // one pixel short of the corner it is given.
    canvas.Rectangle(frame.left, frame.top(), frame.right() + 1, frame.bottom + 1);

    canvas.SetFontHeight(frame.Length(kLabelFontHeight));
    canvas.SetFontColor(kBlack);
    const int tick = frame.Length(kTickLength);
    const int gap = frame.Length(kLabelGap);
    const int textHeight = canvas.TextHeight("0");
    for (int k = 0; k <= kTickIntervals; ++k) {
        // The cast keeps this from being an integer division, which would give 0 for every k below
        // 5; k = 3 gives 0.6.
        const Real rate = static_cast<Real>(k) / kTickIntervals;
        const std::string label = FloatToStrF(rate, FloatFormat::General, kLabelPrecision, 0, decimalSeparator);

        const int x = frame.MapX(rate);
        Line(canvas, x, frame.bottom, x, frame.bottom + tick);
        canvas.TextOut(x - canvas.TextWidth(label) / 2, frame.bottom + tick + gap, label);

        const int y = frame.MapY(rate);
        Line(canvas, frame.left, y, frame.left - tick, y);
        // Right-aligned, so that labels of different widths end at the same distance from the
        // ticks.
        canvas.TextOut(frame.left - tick - gap - canvas.TextWidth(label), y - textHeight / 2, label);
    }

    const std::string xCaption = style.language(QUILLON_SENTENCE("Legend", "False-alarm rate"));
    // One text height below the top of the tick labels, which clears their row.
    canvas.TextOut(frame.MapX(0.5L) - canvas.TextWidth(xCaption) / 2, frame.bottom + tick + gap + textHeight,
                   xCaption);
    canvas.TextOut(frame.left, frame.top() - gap - textHeight, style.language(QUILLON_SENTENCE("Legend", "Hit rate")));
}

}  // namespace quillon
