#pragma once
// The standard normal distribution in 80-bit reals. The tails depend on that
// precision: Φ(x) for x < 0 is formed as 0.5 minus an area, so it is a whole
// multiple of 2^-65 and reaches exactly 0 just below -9.2; 1 - Φ(x) reaches
// exactly 0 just above 9.1. The likelihood guards those zeros itself.

#include "toolkit/real.h"

namespace quillon {

// The density φ(x) = exp(-x²/2) / √(2π).
Real NormalPdf(Real x);

// The area under φ from 0 to |x|, Φ(|x|) - 1/2, in [0, 0.5]. A power series
// about the midpoint x/2 up to 6.8, a continued-fraction style tail formula
// beyond (relative error below 1e-5 in the tail probability).
// A NaN argument raises InvalidOperationError, as an x87 comparison would.
Real NormalArea(Real x);

// The cumulative distribution Φ(x), in [0, 1].
Real NormalCdf(Real x);

// Both tails of the distribution at x and the density there, each to full
// relative precision: below = Φ(x), above = 1 - Φ(x) = Φ(-x), density φ(x).
// The smaller tail comes from the complementary error function, so it stays
// exact far beyond the point where NormalCdf rounds to 0 (down to the
// smallest reals, near |x| = 150); the larger is 1 minus it, which loses
// nothing since it is at least one half. NormalCdf forms 1 - Φ by
// subtraction and its tail formula is good to 1e-5 only: a likelihood
// polished on it chases that rounding in the far tails.
struct NormalTails {
    Real below;
    Real above;
    Real density;
};
NormalTails NormalTailsAndDensity(Real x);

}  // namespace quillon
