#pragma once
// The fitted ROC line in normal-deviate coordinates, z_h = (z_f + mu_s) /
// sigma_s, held in FitData by its two intercepts.

#include "model/fit_data.h"
#include "toolkit/real.h"

namespace quillon {

// LineZh0 = mu_s / sigma_s, LineZf0 = -mu_s and LineSlope = 1 / sigma_s
// for the fit just made.
void SetLineIntercepts(FitData& data, Real muS, Real sigmaS);

// Z(h) of the line at zf: LineZh0 + zf·(-LineZh0 / LineZf0); zf·LineSlope
// where both intercepts are 0 (mu_s = 0: the line through the origin).
Real LineZh(const FitData& data, Real zf);

// Z(f) of the line at zh, the inverse of LineZh: (1 - zh / LineZh0)·LineZf0;
// zh / LineSlope where both intercepts are 0. LineZh0 = 0 with LineZf0 not 0
// (an infinite sigma_s) raises DivisionByZeroError.
Real LineZf(const FitData& data, Real zh);

}  // namespace quillon
