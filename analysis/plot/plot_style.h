#pragma once
// What distinguishes the picture in the result window from the printed page.
// Everything else about the plot is shared; the drawing steps read these values
// instead of branching on where they draw.

#include <string_view>

#include "toolkit/real.h"
#include "toolkit/sentence.h"

namespace quillon {

struct PlotStyle {
    bool clearSurface;          // paint the surface white before drawing
    Real fillFactor;            // share of 2 × PlotUnit that the larger range fills
    int axisPenWidth;           // axes and ticks
    int equalLinePenWidth;      // line of the equal-variance fit
    int unequalLinePenWidth;    // line of the unequal-variance fit
    Real reportFontFactor;      // height of the mu and sigma lines, times PlotUnit
    int criteriaLeftPixels;     // left edge of the criterion lines, when
    std::string_view criteriaLeftText;  // ... this is empty; otherwise that text's
                                        // width in the criteria's 10-point font
    // Least width on paper of each pixel of the axes' and the lines' pens, in
    // points (0: the pixels as they are): a printer's pixel can be a tenth
    // of a point, too thin to see.
    Real penPointsPerPixel;
    bool showCriteria;          // the criterion lines at the left margin
    // The language the picture's sentences are written in.
    PatternWriter language = EnglishPattern;
};

inline constexpr PlotStyle kScreenStyle{
    .clearSurface = true,
    .fillFactor = 0.9L,
    .axisPenWidth = 1,
    .equalLinePenWidth = 1,
    .unequalLinePenWidth = 2,
    .reportFontFactor = 0.06L,
    .criteriaLeftPixels = 5,
    .criteriaLeftText = "",
    .penPointsPerPixel = 0.0L,
    .showCriteria = true,
};

// A quarter point per pixel makes the page's thinnest line (2 pixels) half a
// point wide at any resolution, and keeps the other pens thicker.
inline constexpr Real kPaperPenPointsPerPixel = 0.25L;

// Printer pixels are small: thicker pens, a slightly smaller plot and report,
// and a margin that scales with the printer's resolution.
inline constexpr PlotStyle kPageStyle{
    .clearSurface = false,
    .fillFactor = 0.8L,
    .axisPenWidth = 3,
    .equalLinePenWidth = 2,
    .unequalLinePenWidth = 3,
    .reportFontFactor = 0.05L,
    .criteriaLeftPixels = 0,
    .criteriaLeftText = "XXX",
    .penPointsPerPixel = kPaperPenPointsPerPixel,
    .showCriteria = true,
};

// A figure for a paper: the page's plot on a white square, without the
// criterion lists (the printed page, the window and quillon-fit carry them).
inline constexpr PlotStyle kFigureStyle{
    .clearSurface = true,
    .fillFactor = kPageStyle.fillFactor,
    .axisPenWidth = kPageStyle.axisPenWidth,
    .equalLinePenWidth = kPageStyle.equalLinePenWidth,
    .unequalLinePenWidth = kPageStyle.unequalLinePenWidth,
    .reportFontFactor = kPageStyle.reportFontFactor,
    .criteriaLeftPixels = 0,
    .criteriaLeftText = "",
    .penPointsPerPixel = kPaperPenPointsPerPixel,
    .showCriteria = false,
};

}  // namespace quillon
