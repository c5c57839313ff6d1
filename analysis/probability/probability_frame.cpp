/*
 * Derives the centred square from the surface size and maps rates to pixels from its left and
 * bottom edges.
 */
#include "analysis/probability/probability_frame.h"

#include <algorithm>

#include "analysis/plot/round_half_even.h"

namespace quillon {

ProbabilityFrame ProbabilityFrame::ForSurface(int width, int height) {
    ProbabilityFrame frame;
    frame.unit = std::min(width, height);
    frame.side = RoundHalfEven(frame.unit * kSquareShare);
    frame.left = (width - frame.side) / 2;
    // Top margin plus side: 800 × 600 gives side 480, left 160, bottom 540.
    frame.bottom = (height - frame.side) / 2 + frame.side;
    return frame;
}

int ProbabilityFrame::MapX(Real falseAlarm) const { return left + RoundHalfEven(falseAlarm * side); }

// Rows grow downwards, so higher rates are subtracted.
int ProbabilityFrame::MapY(Real hit) const { return bottom - RoundHalfEven(hit * side); }

int ProbabilityFrame::Length(Real fraction) const { return RoundHalfEven(unit * fraction); }

}  // namespace quillon
