/*
 * Turns a least width in points into a floor in pixels.
 */
#include "analysis/plot/pen_width.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr Real kPointsPerInch = 72;

}  // namespace

int PenPixels(Canvas& canvas, const PlotStyle& style, int pixels) {
    // 3 pixels at 0.25 points and 600 dots per inch give 6.25, so 7.
    const Real least = std::ceil(pixels * style.penPointsPerPixel * canvas.DotsPerInch() / kPointsPerInch);
    return std::max(pixels, static_cast<int>(least));
}

}  // namespace quillon
