#include "model/normal.h"

#include <cmath>

#include "model/checked_arithmetic.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// 2π rounded to the nearest 80-bit real; its square root is taken where it is
// used so that every result divides by the same correctly rounded √(2π).
constexpr Real kTwoPi = 6.283185307179586476925286766559005768L;

// 1/√2 to the nearest 80-bit real: Φ(x) = erfc(-x/√2)/2.
constexpr Real kSqrtHalf = 0.707106781186547524400844362104849039L;

// Beyond this point the series loses to cancellation in time, and the tail
// formula is accurate to better than 1e-5 relative in the tail probability;
// exactly 6.8 still takes the series.
constexpr Real kTailThreshold = 6.8L;

// Coefficients of the tail formula
// 1 - Φ(x) ≈ φ(x)/x · (1 - 1/(x² + 3 - 1/(0.22x² + 0.704))).
constexpr Real kTailA = 0.22L;
constexpr Real kTailB = 0.704L;
constexpr Real kTailC = 3.0L;

// The area beyond x from the tail formula, subtracted from one half.
Real TailArea(Real x) {
    const Real a = CheckedProduct(x, x);
    const Real c = (a + kTailC) - 1.0L / (kTailA * a + kTailB);
    const Real d = 1.0L - 1.0L / c;
    return 0.5L - std::exp(-0.5L * a) * d / (x * std::sqrt(kTwoPi));
}

// The area from 0 to x > 0 by expanding φ about x/2: with a = x²/4 and the
// sequence u0 = 1, u1 = a, uk = a(uk-1 - uk-2)/k, the sum S = Σ u2m/(2m+1)
// gives x·exp(-x²/8)·S/√(2π). The sum runs until a term no longer changes it.
Real SeriesArea(Real x) {
    const Real a = x * x * 0.25L;
    Real even = 1.0L;
    Real odd = a;
    Real k = 2.0L;
    Real sum = 1.0L;
    Real previous = 0.0L;
    for (;;) {
        even = a * (odd - even) / k;
        k = k + 1.0L;
        sum = sum + even / k;
        if (sum == previous) break;
        odd = a * (even - odd) / k;
        k = k + 1.0L;
        previous = sum;
    }
    return x * std::exp(-0.5L * a) * sum / std::sqrt(kTwoPi);
}

}  // namespace

Real NormalPdf(Real x) {
    return std::exp(-CheckedProduct(x, x) / 2.0L) / std::sqrt(kTwoPi);
}

Real NormalArea(Real x) {
    if (std::isnan(x)) throw InvalidOperationError();
    x = std::fabs(x);
    if (x > kTailThreshold) return TailArea(x);
    if (!(x > 0.0L)) return 0.0L;
    return SeriesArea(x);
}

Real NormalCdf(Real x) {
    if (x > 0.0L) {
        const Real r = 0.5L + NormalArea(x);
        return r > 1.0L ? 1.0L : r;
    }
    if (x == 0.0L) return 0.5L;
    const Real r = 0.5L - NormalArea(std::fabs(x));
    return r < 0.0L ? 0.0L : r;
}

NormalTails NormalTailsAndDensity(Real x) {
    if (std::isnan(x)) throw InvalidOperationError();
    const Real smaller = 0.5L * std::erfc(std::fabs(x) * kSqrtHalf);
    const Real larger = 1.0L - smaller;
    const Real density = NormalPdf(x);
    return x < 0.0L ? NormalTails{smaller, larger, density} : NormalTails{larger, smaller, density};
}

}  // namespace quillon
