#pragma once
// One fit's report on the plot: the mu and sigma lines beside the point
// (0.5, -0.5) of the frame, and the criterion lines at the left margin, the
// unequal-variance ones in rows 1..N, the equal-variance ones in rows N+2..2N+1.

#include <string>

#include "analysis/plot/fit_report.h"
#include "analysis/plot/pixel_box.h"
#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "model/binormal_variant.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// The criterion lines' font: 10 points, or `fontPixels` high where it is not 0
// (a surface too low for the 10-point rows).
void UseCriteriaFont(Canvas& canvas, int fontPixels);

// The left edge of the criterion lines, measured in their font (set it first).
int CriteriaLeft(Canvas& canvas, const PlotStyle& style);

// The font height that fits both fits' lists of `rows` criteria into a
// surface `height` pixels high: 0 (the 10-point font) where that fits,
// otherwise at least 1.
int CriteriaFontToFit(Canvas& canvas, int rows, int height);

// The line that stands where the lists of `rows` criteria would, when they
// would be written smaller than the readable type.
std::string CriteriaNotListedLine(int rows, PatternWriter language = EnglishPattern);

// What CriteriaNotListedLine covers in the font `fontPixels`, where the
// first criterion line would stand.
PixelBox CriteriaNotListedBounds(Canvas& canvas, const PlotStyle& style, int rows, int fontPixels);
// Writes it there in black.
void DrawCriteriaNotListed(Canvas& canvas, const PlotStyle& style, int rows, int fontPixels);

// Room kept right of the estimates and the account's lines.
int RightMargin(const PlotFrame& frame);

// Where the mu and sigma lines begin: beside the anchor as designed, moved
// left as far as the widest of them needs to end inside a surface
// `surfaceWidth` pixels wide (0: no bound).
int EstimatesLeft(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, int surfaceWidth);

// What both fits' lists of `rows` criteria cover in the font `fontPixels`
// (as UseCriteriaFont), with the widest number the report can write.
PixelBox CriteriaBounds(Canvas& canvas, const PlotStyle& style, int rows, int fontPixels);

// The mu and sigma lines (at EstimatesLeft), and the criterion lines where
// the style shows them. Their font is never smaller than the readable type.
void DrawReport(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, const FitReport& report,
                BinormalVariant variant, int criteriaFontPixels = 0, int surfaceWidth = 0);

// Where the first line below both fits' mu and sigma lines begins: the top
// left corner of its text.
struct TextPlace {
    int x = 0;
    int y = 0;
};
TextPlace BelowEstimates(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, int surfaceWidth = 0);

// Where the estimates begin: the top left corner of the first mu line.
TextPlace EstimatesTop(Canvas& canvas, const PlotStyle& style, const PlotFrame& frame, int surfaceWidth = 0);

}  // namespace quillon
