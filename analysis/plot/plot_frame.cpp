#include "analysis/plot/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "analysis/plot/round_half_even.h"

namespace quillon {

namespace {

// The ranges always include -1..1, so the axes never shrink to a point.
constexpr Real kInitialLow = -1;
constexpr Real kInitialHigh = 1;

// Half of the sum of a range's ends: the deviate drawn at the centre.
constexpr Real kHalf = 0.5L;

}  // namespace

PlotFrame PlotFrame::ForSurface(int width, int height, Real fillFactor) {
    return ForArea(0, 0, width, height, fillFactor);
}

PlotFrame PlotFrame::ForArea(int left, int top, int width, int height, Real fillFactor) {
    PlotFrame frame;
    frame.CenterX = left + width / 2;
    frame.CenterY = top + height / 2;
    frame.PlotUnit = std::min(width / 2, height / 2);
    frame.FillFactor = fillFactor;
    return frame;
}

void PlotFrame::EncloseDeviates(const FitData& data) {
    PlotXMin = kInitialLow;
    PlotXMax = kInitialHigh;
    PlotYMin = kInitialLow;
    PlotYMax = kInitialHigh;
    // Stepping a bound outwards by 1 until it passes the deviate ends at the
    // deviate's floor (or ceiling); computed directly so that a huge deviate
    // cannot keep the loop going for ever. A NaN widens nothing.
    for (int i = 1; i <= data.NData; ++i) {
        const Real zf = data.Zf.at(i);
        const Real zh = data.Zh.at(i);
        if (PlotXMin > zf) PlotXMin = std::floor(zf);
        if (zf > PlotXMax) PlotXMax = std::ceil(zf);
        if (PlotYMin > zh) PlotYMin = std::floor(zh);
        if (zh > PlotYMax) PlotYMax = std::ceil(zh);
    }
}

Real PlotFrame::PlotSpan() const {
    Real span = PlotXMax - PlotXMin;
    if (span < PlotYMax - PlotYMin) span = PlotYMax - PlotYMin;
    return span;
}

Real PlotFrame::PixelsPerSpan() const {
    const int surfaceUnits = 2 * PlotUnit;  // formed as an integer first
    return surfaceUnits * FillFactor;
}

int PlotFrame::MapX(Real zf) const {
    const Real middle = (PlotXMin + PlotXMax) * kHalf;
    return RoundHalfEven((zf - middle) * PixelsPerSpan() / PlotSpan() + CenterX);
}

int PlotFrame::MapY(Real zh) const {
    const Real middle = (PlotYMin + PlotYMax) * kHalf;
    return RoundHalfEven(CenterY - (zh - middle) * PixelsPerSpan() / PlotSpan());
}

}  // namespace quillon
