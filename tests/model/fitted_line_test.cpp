#include "model/fitted_line.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "model/fit_data.h"

namespace quillon {
namespace {

FitData LineOf(Real muS, Real sigmaS) {
    FitData data;
    SetLineIntercepts(data, muS, sigmaS);
    return data;
}

TEST(FittedLine, InterceptsOfAFit) {
    const FitData data = LineOf(1.3L, 0.8L);
    EXPECT_EQ(data.LineZh0, 1.3L / 0.8L);
    EXPECT_EQ(data.LineZf0, -1.3L);
}

TEST(FittedLine, PassesThroughItsInterceptsAndInvertsItself) {
    struct Fit {
        Real muS, sigmaS;
    };
    for (const Fit& fit : {Fit{1.3L, 0.8L}, Fit{0.6L, 1.0L}, Fit{-0.4L, 1.7L}, Fit{2.2L, 0.001L}}) {
        const FitData data = LineOf(fit.muS, fit.sigmaS);
        EXPECT_EQ(LineZh(data, 0.0L), data.LineZh0);
        EXPECT_NEAR(LineZh(data, data.LineZf0), 0.0L, 4 * std::fabs(data.LineZh0) * LDBL_EPSILON);
        for (Real z : {-2.5L, -0.3L, 0.0L, 1.0L, 3.75L}) {
            const Real zh = LineZh(data, z);
            // The line of a fit is z_h = (z_f + mu_s) / sigma_s.
            EXPECT_NEAR(zh, (z + fit.muS) / fit.sigmaS, 8 * (std::fabs(zh) + 1) * LDBL_EPSILON);
            EXPECT_NEAR(LineZf(data, zh), z, 16 * (std::fabs(z) + std::fabs(fit.muS)) * LDBL_EPSILON);
        }
    }
}

// A fit at chance level ends with mu_s = 0 and both intercepts 0: the line
// runs through the origin with the slope 1 / sigma_s.
TEST(FittedLine, AtChanceLevelRunsThroughTheOriginWithSlopeOneOverSigma) {
    for (Real sigma : {1.0L, 2.0L, 0.5L}) {
        const FitData data = LineOf(0.0L, sigma);
        for (Real z : {-1.5L, 0.0L, 0.5L, 2.0L}) {
            EXPECT_EQ(LineZh(data, z), z / sigma) << sigma;
            EXPECT_NEAR(LineZf(data, z / sigma), z, 4 * std::fabs(z) * LDBL_EPSILON) << sigma;
        }
    }
}

}  // namespace
}  // namespace quillon
