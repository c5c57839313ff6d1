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

// Φ(x) exactly as NormalCdf gives it, with the density φ(x) from the
// exponential that Φ's evaluation takes anyway: beyond the tail threshold
// that is φ's own, so the density equals NormalPdf's; below it exp(-x²/8),
// raised to the fourth power, within a few units of the last place of
// NormalPdf. For derivatives, which need both at every point.
struct NormalPoint {
    Real cdf;
    Real density;
};
NormalPoint NormalCdfAndDensity(Real x);

}  // namespace quillon
