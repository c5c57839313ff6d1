/*
 * Stores a fitted line as two intercepts and a slope, then reads it in either direction;
 * SetLineIntercepts must run first.
 */
#include "model/fitted_line.h"

#include "model/checked_arithmetic.h"

namespace quillon {

namespace {

// Both intercepts 0: mu_s = 0, and only the slope tells the line apart.
bool ThroughOrigin(const FitData& data) { return data.LineZh0 == 0.0L && data.LineZf0 == 0.0L; }

}  // namespace

void SetLineIntercepts(FitData& data, Real muS, Real sigmaS) {
    // A zero sigmaS throws here, before any field is written.
    data.LineZh0 = CheckedDivide(muS, sigmaS);
    data.LineZf0 = -muS;
    data.LineSlope = CheckedDivide(1.0L, sigmaS);
}

Real LineZh(const FitData& data, Real zf) {
    if (ThroughOrigin(data)) return CheckedProduct(zf, data.LineSlope);
    // For muS = 1, sigmaS = 2 the slope is -0.5 / -1 = 0.5, so zf = 1 gives 1.
    const Real slope = CheckedDivide(-data.LineZh0, data.LineZf0);
    return CheckedSum(data.LineZh0, CheckedProduct(zf, slope));
}

Real LineZf(const FitData& data, Real zh) {
    if (ThroughOrigin(data)) return CheckedDivide(zh, data.LineSlope);
    return CheckedProduct(1.0L - CheckedDivide(zh, data.LineZh0), data.LineZf0);
}

}  // namespace quillon
