/*
 * Draws the ROC picture onto the caller's canvas in stages, each over what is already there. The
 * constructor fixes the layout and paints what does not depend on a fit; AddFit draws one model's
 * line and report into that layout, and AddLines stacks text at or below the estimates. Between
 * calls, fitAdded_ decides where that text starts and linesHeight_ how far down the next batch
 * goes, so a fit's lines are added after its AddFit.
 */
#include "analysis/plot/roc_picture.h"

#include <algorithm>

#include "analysis/plot/account_lines.h"
#include "analysis/plot/axes.h"
#include "analysis/plot/data_points.h"
#include "analysis/plot/fitted_line_drawing.h"
#include "analysis/plot/readable_type.h"
#include "analysis/plot/report_drawing.h"
#include "analysis/plot/round_half_even.h"
#include "analysis/plot/surface.h"

namespace quillon {
namespace {

// Lengths as fractions of PlotUnit.
constexpr Real kAccountFontHeight = 0.04L;
constexpr Real kAccountRowSpacing = 1.2L;  // in font heights
constexpr std::string_view kLeftOut = " \u2026";

// Top of row `row` (from 0) of lines `fontHeight` pixels high.
int RowOffset(int fontHeight, int row) {
    const Real rows = row;
    // Rounded once from the row number, so errors do not add up: at 13 pixels the rows start at 0,
    // 16, 31 and 47.
    return RoundHalfEven(fontHeight * (rows * kAccountRowSpacing));
}

std::vector<std::string> BrokenLines(Canvas& canvas, const std::vector<std::string>& lines, int width) {
    std::vector<std::string> parts;
    for (const std::string& line : lines) {
        for (std::string& part : BreakIntoLines(canvas, line, width)) parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

RocPicture::RocPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const FitData& data,
                       const std::vector<bool>& corrected, std::string_view heading)
    : canvas_(canvas), style_(style), width_(width), height_(height) {
    PrepareSurface(canvas, style, width, height);
    layout_ = LayOutPicture(canvas, style, width, height, data, heading);
    if (!layout_.criteriaListed) {
        DrawCriteriaNotListed(canvas, style, data.NData, layout_.criteriaFontPixels);
        // Changes the picture's own copy of the style, so that DrawReport in AddFit writes no
        // criterion lines over the notice; the caller's style stays as it was.
        style_.showCriteria = false;
    }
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
    fitAdded_ = true;
    DrawFittedLine(canvas_, style_, layout_.frame, data, variant);
    DrawReport(canvas_, style_, layout_.frame, report, variant, layout_.criteriaFontPixels, width_);
}

void RocPicture::AddLines(const std::vector<std::string>& lines, Color color) {
    if (lines.empty()) return;
    const PlotFrame& frame = layout_.frame;
    const TextPlace first =
        fitAdded_ ? BelowEstimates(canvas_, style_, frame, width_) : EstimatesTop(canvas_, style_, frame, width_);
    const int top = first.y + linesHeight_;
    const int width = width_ - first.x - RightMargin(frame);
    const int readable = ReadableTypePixels(canvas_);
    int height = std::max(RoundHalfEven(frame.PlotUnit * kAccountFontHeight), readable);
    std::vector<std::string> parts;
    for (;; --height) {
        canvas_.SetFontHeight(height);
        parts = BrokenLines(canvas_, lines, width);
        const int rows = static_cast<int>(parts.size());
        // Measured to the foot of the last row, without the spacing after it: 3 rows at 20 pixels
        // need 48 + 20 = 68. The lines are broken anew at each height, since smaller type may need
        // fewer rows.
        if (top + RowOffset(height, rows - 1) + height <= height_ || height <= readable) break;
    }
    // At the readable type, what does not fit is left out, and said to be.
    std::size_t shown = parts.size();
    while (shown > 0 && top + RowOffset(height, static_cast<int>(shown) - 1) + height > height_) --shown;
    if (shown < parts.size() && shown > 0 && !parts[shown - 1].ends_with(kLeftOut)) parts[shown - 1] += kLeftOut;

    // One white block behind them, so that no point or line runs through them.
    if (shown > 0) {
        // Measured after the ellipsis was appended, so the block is wide enough for it too.
        int right = first.x;
        for (std::size_t row = 0; row < shown; ++row) right = std::max(right, first.x + canvas_.TextWidth(parts[row]));
        canvas_.SetPenWidth(1);
        canvas_.SetPenColor(kWhite);
        canvas_.SetBrushStyle(BrushStyle::Solid);
        canvas_.SetBrushColor(kWhite);
        canvas_.Rectangle(first.x, top, right, top + RowOffset(height, static_cast<int>(shown) - 1) + height);
    }
    canvas_.SetFontColor(color);
    canvas_.SetBrushStyle(BrushStyle::Clear);
    for (std::size_t row = 0; row < shown; ++row) {
        canvas_.TextOut(first.x, top + RowOffset(height, static_cast<int>(row)), parts[row]);
    }
    // Counts rows left out as well, and a full step for the last row: 3 rows at 20 pixels add 72.
    // After a batch that was cut short, another from the same first row therefore starts past the
    // bottom and draws nothing.
    linesHeight_ += RowOffset(height, static_cast<int>(parts.size()));
}

}  // namespace quillon
