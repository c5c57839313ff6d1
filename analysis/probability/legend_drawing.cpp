/*
 * Draws the legend as a block of rows, each a sample beside its text, built up from the square's
 * lower right corner. The entries are collected first, because their number sets the block's top
 * and their widest text sets its left edge. The rows are then drawn downwards, with pen and colour
 * chosen by whether the entry stands for a model or for the data.
 */
#include "analysis/probability/legend_drawing.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/plot/variant_color.h"
#include "analysis/probability/curve_drawing.h"
#include "analysis/probability/roc_points_drawing.h"

namespace quillon {

namespace {

// Lengths as fractions of the frame's unit.
constexpr Real kFontHeight = 0.03L;
constexpr Real kMargin = 0.02L;       // from the square's edges
constexpr Real kSampleLength = 0.05L;  // of the sample line
constexpr Real kSampleGap = 0.015L;    // between the sample and its text

struct Entry {
    std::string text;
    std::optional<BinormalVariant> variant;  // none: the data's entry
};

}  // namespace

void DrawProbabilityLegend(Canvas& canvas, const PlotStyle& style, const ProbabilityFrame& frame,
                           const ProbabilityRoc& roc) {
    std::vector<Entry> entries;
    // A model without a curve gets no row; the data's entry is always there and comes last.
    if (roc.equal) entries.push_back({style.language(kEqualLegend), BinormalVariant::Equal});
    if (roc.unequal) entries.push_back({style.language(kUnequalLegend), BinormalVariant::Unequal});
    entries.push_back({style.language(kIntervalLegend), std::nullopt});

    // The font must be set before the measuring below, which depends on it.
    canvas.SetFontHeight(frame.Length(kFontHeight));
    canvas.SetFontColor(kBlack);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const int lineHeight = canvas.TextHeight("0");
    int widest = 0;
    for (const Entry& entry : entries) widest = std::max(widest, canvas.TextWidth(entry.text));

    const int sampleLength = frame.Length(kSampleLength);
    // Placed from right to left: with right() at 900, a unit of 1000 and a widest text of 200, the
    // texts start at 680 and the samples at 615.
    const int textLeft = frame.right() - frame.Length(kMargin) - widest;
    const int sampleLeft = textLeft - frame.Length(kSampleGap) - sampleLength;
    // The last row ends at the margin however many there are: with bottom at 900, a margin of 20
    // and rows of 30, three entries start at 790 and two at 820.
    int top = frame.bottom - frame.Length(kMargin) - lineHeight * static_cast<int>(entries.size());
    for (const Entry& entry : entries) {
        const int middle = top + lineHeight / 2;
        if (entry.variant) {
            canvas.SetPenWidth(CurvePenWidth(style, *entry.variant));
            canvas.SetPenColor(FitColor(*entry.variant));
            canvas.MoveTo(sampleLeft, middle);
            canvas.LineTo(sampleLeft + sampleLength, middle);
        } else {
            // A point with a short interval bar, as the data are drawn.
            const int x = sampleLeft + sampleLength / 2;
            const int r = frame.Length(kRocPointRadius);
            canvas.SetPenWidth(1);
            canvas.SetPenColor(kRocPointColor);
            canvas.MoveTo(sampleLeft, middle);
            canvas.LineTo(sampleLeft + sampleLength, middle);
            canvas.SetBrushStyle(BrushStyle::Solid);
            canvas.SetBrushColor(kRocPointColor);
            canvas.Ellipse(x - r, middle - r, x + r, middle + r);
            // The disc needed a solid brush; the text that follows is written with a clear one, as
            // in the other rows.
            canvas.SetBrushStyle(BrushStyle::Clear);
        }
        canvas.TextOut(textLeft, top, entry.text);
        top += lineHeight;
    }
}

}  // namespace quillon
