/*
 * Converts the least type size from points to pixels at the canvas's resolution.
 */
#include "analysis/plot/readable_type.h"

#include "analysis/plot/round_half_even.h"

namespace quillon {

namespace {
constexpr Real kPointsPerInch = 72;
}  // namespace

int ReadableTypePixels(Canvas& canvas) {
    // At 96 dots per inch, 6 × 96 / 72 gives 8 pixels.
    const Real pixels = kReadableTypePoints * static_cast<Real>(canvas.DotsPerInch()) / kPointsPerInch;
    return RoundHalfEven(pixels);
}

}  // namespace quillon
