#include "model/fitted_line.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "model/fit_data.h"
#include "toolkit/errors.h"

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

// A fit ending with mu_s = 0 leaves both intercepts 0: the line has no slope
// to speak of, and the division shows it as the floating-point unit would.
TEST(FittedLine, ZeroInterceptsRaiseTheUnitsFaults) {
    const FitData data = LineOf(0.0L, 1.0L);
    EXPECT_THROW(LineZh(data, 0.5L), InvalidOperationError);
    EXPECT_THROW(LineZf(data, 0.0L), InvalidOperationError);
    EXPECT_THROW(LineZf(data, 0.5L), DivisionByZeroError);
}

}  // namespace
}  // namespace quillon
