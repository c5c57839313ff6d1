#include "analysis/study/sample_spread.h"

#include <cmath>

#include <boost/math/distributions/students_t.hpp>

#include "toolkit/floating_point_checks.h"

namespace quillon {
namespace {

// The interval's two tails share the 5 % that kRejectionLevel leaves out.
constexpr Real kUpperQuantile = 1.0L - kRejectionLevel / 2.0L;

using StudentsT = boost::math::students_t_distribution<Real>;

// The spread of `count` values of the given sum whose squared deviations
// from their mean add up to `squares` (ignored below two values).
Spread SpreadOfSums(int count, Real sum, Real squares) {
    Spread spread;
    spread.n = count;
    if (count == 0) return spread;
    const Real n = static_cast<Real>(count);
    spread.mean = FiniteOrRaise(sum / n);
    if (count < 2) return spread;
    const Real sd = std::sqrt(FiniteOrRaise(squares / (n - 1.0L)));
    const Real se = sd / std::sqrt(n);
    const Real half = boost::math::quantile(StudentsT(n - 1.0L), kUpperQuantile) * se;
    spread.sd = sd;
    spread.se = se;
    spread.lower = spread.mean - half;
    spread.upper = spread.mean + half;
    return spread;
}

}  // namespace

void RunningSpread::Add(Real value) {
    ++n_;
    sum_ += value;
    const Real delta = value - runningMean_;
    runningMean_ += delta / static_cast<Real>(n_);
    squares_ += delta * (value - runningMean_);
}

Spread RunningSpread::Result() const { return SpreadOfSums(n_, sum_, squares_); }

std::optional<Real> MeanZeroP(const Spread& spread) {
    if (!spread.se || *spread.se == 0.0L) return std::nullopt;
    const Real t = std::fabs(spread.mean) / *spread.se;
    return 2.0L * boost::math::cdf(boost::math::complement(StudentsT(spread.n - 1.0L), t));
}

}  // namespace quillon
