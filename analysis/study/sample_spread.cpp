#include "analysis/study/sample_spread.h"

#include <cmath>

#include <boost/math/distributions/students_t.hpp>

#include "toolkit/floating_point_checks.h"

namespace quillon {
namespace {

// The interval's two tails share the 5 % that kRejectionLevel leaves out.
constexpr Real kUpperQuantile = 1.0L - kRejectionLevel / 2.0L;

using StudentsT = boost::math::students_t_distribution<Real>;

}  // namespace

Spread SpreadOf(const std::vector<Real>& values) {
    Spread spread;
    spread.n = static_cast<int>(values.size());
    if (values.empty()) return spread;
    Real sum = 0.0L;
    for (Real value : values) sum += value;
    const Real n = static_cast<Real>(values.size());
    spread.mean = FiniteOrRaise(sum / n);
    if (values.size() < 2) return spread;
    // Two passes: squared deviations from the mean lose nothing to
    // cancellation, unlike the sum of squares less n·mean².
    Real squares = 0.0L;
    for (Real value : values) squares += (value - spread.mean) * (value - spread.mean);
    const Real sd = std::sqrt(FiniteOrRaise(squares / (n - 1.0L)));
    const Real se = sd / std::sqrt(n);
    const Real half = boost::math::quantile(StudentsT(n - 1.0L), kUpperQuantile) * se;
    spread.sd = sd;
    spread.se = se;
    spread.lower = spread.mean - half;
    spread.upper = spread.mean + half;
    return spread;
}

std::optional<Real> MeanZeroP(const Spread& spread) {
    if (!spread.se || *spread.se == 0.0L) return std::nullopt;
    const Real t = std::fabs(spread.mean) / *spread.se;
    return 2.0L * boost::math::cdf(boost::math::complement(StudentsT(spread.n - 1.0L), t));
}

}  // namespace quillon
