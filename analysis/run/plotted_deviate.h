#pragma once
// The normal deviate of a rate for the plot. A rate of exactly 0 or 1 (no YES
// or no NO answers, common at strict or lax criteria) has no finite deviate;
// the point is then placed by the usual 1/(2n) correction and marked, while
// the fits keep using the counts as they are.

#include "toolkit/real.h"

namespace quillon {

struct PlottedDeviate {
    Real deviate = 0;
    bool corrected = false;  // the rate was 0 or 1 and was moved by 1/(2n)
};

// Deviate of yes / (yes + no) for non-negative counts with yes + no > 0:
// a rate of 0 becomes 1/(2n) and a rate of 1 becomes 1 - 1/(2n), n = yes + no.
PlottedDeviate DeviateOfRate(Real yes, Real no);

}  // namespace quillon
