#include "analysis/plot/report_drawing.h"

#include "analysis/plot/round_half_even.h"
#include "analysis/plot/variant_color.h"

namespace quillon {

namespace {

// The report hangs from the point half a unit right of and below the origin.
constexpr Real kAnchorZf = 0.5L;
constexpr Real kAnchorZh = -0.5L;

constexpr int kCriteriaFontPoints = 10;
constexpr Real kCriteriaRowSpacing = 1.2L;  // in text heights of "X"
constexpr const char* kCriteriaRowSample = "X";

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

}  // namespace

void DrawReport(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame,
                const FitReport& report, BinormalVariant variant) {
    const VariantPlacement& placement =
        variant == BinormalVariant::Equal ? kEqualPlacement : kUnequalPlacement;

    const int h = RoundHalfEven(frame.PlotUnit * style.reportFontFactor);
    canvas.SetFontColor(FitColor(variant));
    canvas.SetFontHeight(h);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const int x0 = frame.MapX(kAnchorZf);
    const int y0 = frame.MapY(kAnchorZh);
    canvas.TextOut(x0, y0 + RoundHalfEven(h * placement.muOffset), report.muLine);
    canvas.TextOut(x0, y0 + RoundHalfEven(h * placement.sigmaOffset), report.sigmaLine);

    canvas.SetFontSize(kCriteriaFontPoints);
    const int rowHeight = canvas.TextHeight(kCriteriaRowSample);
    const int left = style.criteriaLeftText.empty() ? style.criteriaLeftPixels
                                                    : canvas.TextWidth(style.criteriaLeftText);
    const int rowCount = static_cast<int>(report.criterionLines.size());
    const int firstRow = placement.RowsBeforeCriteria(rowCount);
    for (int i = 1; i <= rowCount; ++i) {
        const Real row = firstRow + i;
        canvas.TextOut(left, RoundHalfEven(rowHeight * (row * kCriteriaRowSpacing)),
                       report.criterionLines[i - 1]);
    }
}

}  // namespace quillon
