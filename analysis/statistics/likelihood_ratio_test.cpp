/*
 * Turns the gap between two polished objective values into a chi-square test.
 */
#include "analysis/statistics/likelihood_ratio_test.h"

#include <cmath>

#include <boost/math/distributions/chi_squared.hpp>

namespace quillon {

std::optional<LikelihoodRatioTest> CompareNested(const PolishResult& restricted, const PolishResult& general,
                                                 int extraParameters) {
    if (!restricted.polished() || !general.polished()) return std::nullopt;
    LikelihoodRatioTest test;
    // The objectives are minus log-likelihoods: 105 against 103 gives 4.
    test.g2 = std::fmax(2.0L * (restricted.value - general.value), 0.0L);
    test.df = extraParameters;
    // The complement computes the upper tail directly, so a tiny p keeps its digits.
    test.p = boost::math::cdf(
        boost::math::complement(boost::math::chi_squared_distribution<Real>(extraParameters), test.g2));
    return test;
}

}  // namespace quillon
