#include "analysis/hierarchy/gauss_hermite.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "toolkit/errors.h"

namespace quillon {
namespace {

struct HermiteValue {
    Real value;       // the orthonormal Hermite polynomial of degree n at x
    Real derivative;  // its derivative
};

// The orthonormal Hermite polynomials (weight exp(-x²)) by their three-term
// recurrence, which is stable for every degree used here.
HermiteValue OrthonormalHermite(int n, Real x) {
    Real current = 1.0L / std::pow(std::numbers::pi_v<Real>, 0.25L);
    Real previous = 0.0L;
    for (int j = 1; j <= n; ++j) {
        const Real older = previous;
        previous = current;
        current = x * std::sqrt(2.0L / j) * previous - std::sqrt(static_cast<Real>(j - 1) / j) * older;
    }
    return {current, std::sqrt(2.0L * n) * previous};
}

}  // namespace

QuadratureRule NormalGaussHermite(int n) {
    if (n < 1) throw RangeError();
    // The roots x of the physicists' polynomial, largest first, by Newton's
    // method from the usual asymptotic first guesses (Numerical Recipes'
    // gauher); the rule for N(0, 1) is z = √2·x, w = w_x / √π.
    std::vector<Real> roots(n);
    std::vector<Real> physicistWeights(n);
    const int half = (n + 1) / 2;
    Real x = 0.0L;
    for (int i = 0; i < half; ++i) {
        if (i == 0) {
            x = std::sqrt(2.0L * n + 1.0L) - 1.85575L * std::pow(2.0L * n + 1.0L, -1.0L / 6.0L);
        } else if (i == 1) {
            x -= 1.14L * std::pow(static_cast<Real>(n), 0.426L) / x;
        } else if (i == 2) {
            x = 1.86L * x - 0.86L * roots[0];
        } else if (i == 3) {
            x = 1.91L * x - 0.91L * roots[1];
        } else {
            x = 2.0L * x - roots[i - 2];
        }
        HermiteValue h{};
        for (int iteration = 0; iteration < 100; ++iteration) {
            h = OrthonormalHermite(n, x);
            const Real step = h.value / h.derivative;
            x -= step;
            if (std::fabs(step) <= 4.0L * std::numeric_limits<Real>::epsilon() * (1.0L + std::fabs(x))) break;
        }
        h = OrthonormalHermite(n, x);
        roots[i] = x;
        roots[n - 1 - i] = -x;
        physicistWeights[i] = physicistWeights[n - 1 - i] = 2.0L / (h.derivative * h.derivative);
    }
    if (n % 2 == 1) roots[half - 1] = 0.0L;
    QuadratureRule rule;
    Real total = 0.0L;
    for (int i = n - 1; i >= 0; --i) {
        rule.nodes.push_back(std::numbers::sqrt2_v<Real> * roots[i]);
        rule.weights.push_back(physicistWeights[i] / std::sqrt(std::numbers::pi_v<Real>));
        total += rule.weights.back();
    }
    // The weights sum to 1 up to rounding; make it exact so that a constant
    // integrand is integrated exactly.
    for (Real& w : rule.weights) w /= total;
    return rule;
}

}  // namespace quillon
