#include "analysis/plot/report_drawing.h"

#include <algorithm>
#include <string>

#include "analysis/plot/readable_type.h"
#include "analysis/plot/round_half_even.h"
#include "analysis/plot/variant_color.h"
#include "toolkit/number_text.h"

namespace quillon {

namespace {

// The report hangs from the point half a unit right of and below the origin.
constexpr Real kAnchorZf = 0.5L;
constexpr Real kAnchorZh = -0.5L;

constexpr int kCriteriaFontPoints = 10;
constexpr Real kCriteriaRowSpacing = 1.2L;  // in text heights of "X"
constexpr const char* kCriteriaRowSample = "X";
// The widest number of the report's general format with 5 digits that a
// criterion takes in practice.
constexpr const char* kWidestCriterion = "-0.00088888";
// The widest of the mu and sigma lines.
constexpr const char* kWidestEstimateLine = "sigma_s(eq) = -0.00088888";
// Room kept right of the estimates and the account's lines, times PlotUnit.
constexpr Real kRightMargin = 0.02L;

// Offsets of the mu and sigma lines below the anchor in font heights, and the
// row before the first criterion line: the black (unequal-variance) report
// comes first, the red one below it, one empty row between their criteria.
struct VariantPlacement {
    Real muOffset;
    Real sigmaOffset;
    bool criteriaBelowOtherFit;

    int RowsBeforeCriteria(int rowCount) const { return criteriaBelowOtherFit ? rowCount + 1 : 0; }
};

constexpr VariantPlacement kEqualPlacement{3.0L, 4.2L, true};
constexpr VariantPlacement kUnequalPlacement{0.0L, 1.2L, false};

// One line after the lower (equal-variance) sigma line.
constexpr Real kBelowEstimatesOffset = kEqualPlacement.sigmaOffset + kCriteriaRowSpacing;

// The designed height, but never below the readable type.
int ReportFontHeight(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame) {
    return std::max(RoundHalfEven(frame.PlotUnit * style.reportFontFactor), ReadableTypePixels(canvas));
}

// Top of criterion row `row` (from 1), in rows of `rowHeight` pixels.
int CriterionRowTop(int rowHeight, int row) {
    const Real rows = row;
    return RoundHalfEven(rowHeight * (rows * kCriteriaRowSpacing));
}

// Rows of both lists: N black, one empty, N red.
int BothListsRows(int rows) { return 2 * rows + 1; }

}  // namespace

void UseCriteriaFont(Canvas& canvas, int fontPixels) {
    if (fontPixels > 0) {
        canvas.SetFontHeight(fontPixels);
    } else {
        canvas.SetFontSize(kCriteriaFontPoints);
    }
}

int CriteriaLeft(Canvas& canvas, const PlotStyle& style) {
    return style.criteriaLeftText.empty() ? style.criteriaLeftPixels : canvas.TextWidth(style.criteriaLeftText);
}

int CriteriaFontToFit(Canvas& canvas, int rows, int height) {
    UseCriteriaFont(canvas, 0);
    // The last row's top plus one row: rows × 1.2 + 1 text heights.
    const Real heights = BothListsRows(rows) * kCriteriaRowSpacing + 1;
    if (canvas.TextHeight(kCriteriaRowSample) * heights <= height) return 0;
    return std::max(static_cast<int>(height / heights), 1);
}

std::string CriteriaNotListedLine(int rows, PatternWriter language) {
    return Written(Said(QUILLON_SENTENCE("Picture", "Lambda[1] to Lambda[%1]: too many to list at this size"),
                        {Words(IntToStr(rows))}),
                   language);
}

PixelBox CriteriaNotListedBounds(Canvas& canvas, const PlotStyle& style, int rows, int fontPixels) {
    UseCriteriaFont(canvas, fontPixels);
    const int rowHeight = canvas.TextHeight(kCriteriaRowSample);
    const int left = CriteriaLeft(canvas, style);
    const int top = CriterionRowTop(rowHeight, 1);
    return {left, top, left + canvas.TextWidth(CriteriaNotListedLine(rows, style.language)), top + rowHeight};
}

void DrawCriteriaNotListed(Canvas& canvas, const PlotStyle& style, int rows, int fontPixels) {
    const PixelBox box = CriteriaNotListedBounds(canvas, style, rows, fontPixels);
    canvas.SetFontColor(kBlack);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(box.left, box.top, CriteriaNotListedLine(rows, style.language));
}

int RightMargin(const PlotFrame& frame) { return RoundHalfEven(frame.PlotUnit * kRightMargin); }

int EstimatesLeft(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, int surfaceWidth) {
    const int designed = frame.MapX(kAnchorZf);
    if (surfaceWidth <= 0) return designed;
    canvas.SetFontHeight(ReportFontHeight(canvas, style, frame));
    const int room = surfaceWidth - RightMargin(frame) - canvas.TextWidth(kWidestEstimateLine);
    return std::max(std::min(designed, room), 0);
}

PixelBox CriteriaBounds(Canvas& canvas, const PlotStyle& style, int rows, int fontPixels) {
    UseCriteriaFont(canvas, fontPixels);
    const int rowHeight = canvas.TextHeight(kCriteriaRowSample);
    const int left = CriteriaLeft(canvas, style);
    const std::string widest = "Lambda[" + IntToStr(rows) + "] = " + kWidestCriterion;
    return {left, CriterionRowTop(rowHeight, 1), left + canvas.TextWidth(widest),
            CriterionRowTop(rowHeight, BothListsRows(rows)) + rowHeight};
}

void DrawReport(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, const FitReport& report,
                BinormalVariant variant, int criteriaFontPixels, int surfaceWidth) {
    const VariantPlacement& placement =
        variant == BinormalVariant::Equal ? kEqualPlacement : kUnequalPlacement;

    const int x0 = EstimatesLeft(canvas, style, frame, surfaceWidth);
    const int h = ReportFontHeight(canvas, style, frame);
    canvas.SetFontColor(FitColor(variant));
    canvas.SetFontHeight(h);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const int y0 = frame.MapY(kAnchorZh);
    canvas.TextOut(x0, y0 + RoundHalfEven(h * placement.muOffset), report.muLine);
    canvas.TextOut(x0, y0 + RoundHalfEven(h * placement.sigmaOffset), report.sigmaLine);
    if (!style.showCriteria) return;

    UseCriteriaFont(canvas, criteriaFontPixels);
    const int rowHeight = canvas.TextHeight(kCriteriaRowSample);
    const int left = CriteriaLeft(canvas, style);
    const int rowCount = static_cast<int>(report.criterionLines.size());
    const int firstRow = placement.RowsBeforeCriteria(rowCount);
    for (int i = 1; i <= rowCount; ++i) {
        canvas.TextOut(left, CriterionRowTop(rowHeight, firstRow + i), report.criterionLines[i - 1]);
    }
}

TextPlace BelowEstimates(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, int surfaceWidth) {
    return {EstimatesLeft(canvas, style, frame, surfaceWidth),
            frame.MapY(kAnchorZh) + RoundHalfEven(ReportFontHeight(canvas, style, frame) * kBelowEstimatesOffset)};
}

TextPlace EstimatesTop(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, int surfaceWidth) {
    return {EstimatesLeft(canvas, style, frame, surfaceWidth), frame.MapY(kAnchorZh)};
}

}  // namespace quillon
