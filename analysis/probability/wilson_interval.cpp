#include "analysis/probability/wilson_interval.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/normal.hpp>

#include "toolkit/errors.h"

namespace quillon {

namespace {

// Φ⁻¹(0.975), the score bound of a two-sided 95 % interval.
Real ScoreBound() {
    static const Real z = boost::math::quantile(boost::math::normal_distribution<Real>(), 0.975L);
    return z;
}

}  // namespace

Interval WilsonInterval(Real successes, Real trials) {
    if (!(trials > 0.0L) || !(successes >= 0.0L) || !(successes <= trials)) {
        throw DomainError("A binomial interval needs 0 <= successes <= trials and trials > 0");
    }
    const Real z = ScoreBound();
    const Real z2 = z * z;
    const Real rate = successes / trials;
    const Real shrink = 1.0L + z2 / trials;
    const Real centre = (rate + z2 / (2.0L * trials)) / shrink;
    const Real halfWidth = z / shrink * std::sqrt(rate * (1.0L - rate) / trials + z2 / (4.0L * trials * trials));
    // At a rate of 0 or 1 one end is 0 or 1 exactly in exact arithmetic;
    // rounding must not push it outside.
    return Interval{std::max(centre - halfWidth, 0.0L), std::min(centre + halfWidth, 1.0L)};
}

}  // namespace quillon
