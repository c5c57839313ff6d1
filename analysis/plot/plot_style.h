#pragma once
// What distinguishes the picture in the result window from the printed page.
// Everything else about the plot is shared; the drawing steps read these values
// instead of branching on where they draw.

#include <string_view>

#include "toolkit/real.h"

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
};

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
};

}  // namespace quillon
