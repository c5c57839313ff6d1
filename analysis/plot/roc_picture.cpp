/*
 * Draws the picture in stages on one canvas. The constructor fixes the layout from the data and
 * the heading, and each later call draws in that same frame, so fits and account lines stay
 * aligned with the axes. Account lines share one running row count, which lets them be added after
 * each fit without overprinting earlier ones.
 */
#include "analysis/plot/roc_picture.h"

#include "analysis/plot/account_lines.h"
#include "analysis/plot/axes.h"
#include "analysis/plot/data_points.h"
#include "analysis/plot/fitted_line_drawing.h"
#include "analysis/plot/report_drawing.h"
#include "analysis/plot/round_half_even.h"
#include "analysis/plot/surface.h"

namespace quillon {
namespace {

// Lengths as fractions of PlotUnit.
constexpr Real kAccountFontHeight = 0.04L;
constexpr Real kAccountRightMargin = 0.02L;
constexpr Real kAccountRowSpacing = 1.2L;  // in font heights

}  // namespace

RocPicture::RocPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const FitData& data,
                       const std::vector<bool>& corrected, std::string_view heading)
    : canvas_(canvas), style_(style), width_(width) {
    PrepareSurface(canvas, style, width, height);
    // Measuring text here changes the canvas's font, so the heading sets the criteria font again
    // before CriteriaLeft measures in it.
    layout_ = LayOutPicture(canvas, style, width, height, data, heading);
    if (!heading.empty()) {
        UseCriteriaFont(canvas, layout_.criteriaFontPixels);
        canvas.SetFontColor(kBlack);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.TextOut(CriteriaLeft(canvas, style), 0, heading);
    }
    DrawAxes(canvas, style, layout_.frame);
    DrawDataPoints(canvas, layout_.frame, data, corrected);
}

void RocPicture::AddFit(const FitData& data, BinormalVariant variant, const FitReport& report) {
    DrawFittedLine(canvas_, style_, layout_.frame, data, variant);
    DrawReport(canvas_, style_, layout_.frame, report, variant, layout_.criteriaFontPixels);
}

void RocPicture::AddLines(const std::vector<std::string>& lines, Color color) {
    if (lines.empty()) return;
    const PlotFrame& frame = layout_.frame;
    const int height = RoundHalfEven(frame.PlotUnit * kAccountFontHeight);
    canvas_.SetFontHeight(height);
    canvas_.SetFontColor(color);
    canvas_.SetBrushStyle(BrushStyle::Clear);
    const TextPlace first = BelowEstimates(style_, frame);
    // Text may run from the estimates' left edge to a small margin before the surface's right
    // edge, not the plot's.
    const int width = width_ - first.x - RoundHalfEven(frame.PlotUnit * kAccountRightMargin);
    for (const std::string& line : lines) {
        for (const std::string& part : BreakIntoLines(canvas_, line, width)) {
            // Counts broken parts, not whole lines. With PlotUnit 400 the font is 16 high, and row
            // 2 starts round(16 × 2.4) = 38 pixels below the first.
            const Real row = linesDrawn_++;
            canvas_.TextOut(first.x, first.y + RoundHalfEven(height * (row * kAccountRowSpacing)), part);
        }
    }
}

}  // namespace quillon
