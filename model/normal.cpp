#include "model/normal.h"

#include <cmath>

#include "model/checked_arithmetic.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// 2π rounded to the nearest 80-bit real; its square root is taken where it is
// used so that every result divides by the same correctly rounded √(2π).
constexpr Real kTwoPi = 6.283185307179586476925286766559005768L;

// Beyond this point the series loses to cancellation in time, and the tail
// formula is accurate to better than 1e-5 relative in the tail probability;
// exactly 6.8 still takes the series.
constexpr Real kTailThreshold = 6.8L;

// Coefficients of the tail formula
// 1 - Φ(x) ≈ φ(x)/x · (1 - 1/(x² + 3 - 1/(0.22x² + 0.704))).
constexpr Real kTailA = 0.22L;
constexpr Real kTailB = 0.704L;
constexpr Real kTailC = 3.0L;

// The area from 0 to |x| and the density at x, the latter from the
// exponential the area's formula takes.
struct AreaPoint {
    Real area;
    Real density;
};

// The area beyond x from the tail formula, subtracted from one half. Its
// exponential is exp(-x²/2), the density's own.
AreaPoint TailArea(Real x) {
    const Real a = CheckedProduct(x, x);
    const Real c = (a + kTailC) - 1.0L / (kTailA * a + kTailB);
    const Real d = 1.0L - 1.0L / c;
    const Real gaussian = std::exp(-0.5L * a);
    return {0.5L - gaussian * d / (x * std::sqrt(kTwoPi)), gaussian / std::sqrt(kTwoPi)};
}

// The area from 0 to x > 0 by expanding φ about x/2: with a = x²/4 and the
// sequence u0 = 1, u1 = a, uk = a(uk-1 - uk-2)/k, the sum S = Σ u2m/(2m+1)
// gives x·exp(-x²/8)·S/√(2π). The sum runs until a term no longer changes it.
AreaPoint SeriesArea(Real x) {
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
    // exp(-x²/8), whose fourth power is the density's exp(-x²/2).
    const Real eighth = std::exp(-0.5L * a);
    const Real quarter = eighth * eighth;
    return {x * eighth * sum / std::sqrt(kTwoPi), quarter * quarter / std::sqrt(kTwoPi)};
}

AreaPoint AreaAndDensity(Real x) {
    if (std::isnan(x)) throw InvalidOperationError();
    x = std::fabs(x);
    if (x > kTailThreshold) return TailArea(x);
    if (!(x > 0.0L)) return {0.0L, 1.0L / std::sqrt(kTwoPi)};
    return SeriesArea(x);
}

// Φ(x) from the area between 0 and |x|.
Real CdfFromArea(Real x, Real area) {
    if (x > 0.0L) {
        const Real r = 0.5L + area;
        return r > 1.0L ? 1.0L : r;
    }
    if (x == 0.0L) return 0.5L;
    const Real r = 0.5L - area;
    return r < 0.0L ? 0.0L : r;
}

}  // namespace

Real NormalPdf(Real x) {
    return std::exp(-CheckedProduct(x, x) / 2.0L) / std::sqrt(kTwoPi);
}

Real NormalArea(Real x) {
    return AreaAndDensity(x).area;
}

Real NormalCdf(Real x) {
    return CdfFromArea(x, NormalArea(x));
}

NormalPoint NormalCdfAndDensity(Real x) {
    const AreaPoint point = AreaAndDensity(x);
    return {CdfFromArea(x, point.area), point.density};
}

}  // namespace quillon
