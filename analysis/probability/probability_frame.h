#pragma once
// Where the unit square of the ROC in probability space sits on a surface,
// and the mapping from rates to surface pixels. The square is centred and
// leaves a margin on every side for the tick labels and captions.

#include "toolkit/real.h"

namespace quillon {

struct ProbabilityFrame {
    int unit = 0;    // the smaller side of the surface; lengths are fractions of it
    int left = 0;    // pixel column of f = 0
    int bottom = 0;  // pixel row of h = 0
    int side = 0;    // pixels from a rate of 0 to a rate of 1

    // The share of the surface's smaller side that the square takes.
    static constexpr Real kSquareShare = 0.8L;

    static ProbabilityFrame ForSurface(int width, int height);

    // Pixels of a rate, rounded half to even.
    int MapX(Real falseAlarm) const;
    int MapY(Real hit) const;
    int right() const { return left + side; }
    int top() const { return bottom - side; }
    // A length given as a fraction of the unit, in whole pixels.
    int Length(Real fraction) const;
};

}  // namespace quillon
