/*
 * Derives a fit's starting vector from the rows' deviates, which must already be in Zf and Zh.
 * Each criterion starts at minus its row's Zf. The equal-variance separation is the mean of Zh -
 * Zf, while the unequal-variance pair x[1] and x[2] comes from a least-squares line of Zh on Zf.
 */
#include "analysis/run/deviate_start.h"

#include <algorithm>
#include <cmath>

#include "analysis/run/model_fit.h"
#include "model/likelihood.h"

namespace quillon {

namespace {

// A deviate that is not finite (a negative count's rate) starts at 0.
Real Finite(Real deviate) { return std::isfinite(deviate) ? deviate : 0.0L; }

struct LineThroughRows {
    Real intercept = 0.0L;
    Real slope = 1.0L;
};

LineThroughRows LeastSquaresLine(const FitData& data) {
    const int n = data.NData;
    Real meanF = 0.0L, meanH = 0.0L;
    for (int i = 1; i <= n; ++i) {
        meanF += Finite(data.Zf[i]) / n;
        meanH += Finite(data.Zh[i]) / n;
    }
    Real spread = 0.0L, together = 0.0L;
    for (int i = 1; i <= n; ++i) {
        const Real f = Finite(data.Zf[i]) - meanF;
        spread += f * f;
        together += f * (Finite(data.Zh[i]) - meanH);
    }
    LineThroughRows line;
    // A single row has spread 0 and keeps slope 1, which makes the intercept Zh - Zf.
    if (spread > 0.0L) line.slope = std::clamp(together / spread, kSlopeLow, kSlopeHigh);
    line.intercept = meanH - line.slope * meanF;
    return line;
}

}  // namespace

RealVector DeviateStart(const FitData& data, BinormalVariant variant) {
    RealVector x = StartVector(variant, data.NData);
    const int n = data.NData;
    const int offset = variant == BinormalVariant::Equal ? kEqualCriteriaOffset : kUnequalCriteriaOffset;
    for (int i = 1; i <= n; ++i) x[offset + i] = -Finite(data.Zf[i]);
    if (n == 0) return x;
    if (variant == BinormalVariant::Equal) {
        Real separation = 0.0L;
        for (int i = 1; i <= n; ++i) separation += (Finite(data.Zh[i]) - Finite(data.Zf[i])) / n;
        x[1] = separation;
        return x;
    }
    const LineThroughRows line = LeastSquaresLine(data);
    // The model gives Zh = (mu + Zf) / sigma, so slope 0.5 and intercept 1 start at sigma 2 and mu
    // 2.
    const Real sigma = 1.0L / line.slope;
    x[1] = line.intercept * sigma;
    x[2] = std::sqrt(sigma - UnequalSigma(0.0L));
    return x;
}

}  // namespace quillon
