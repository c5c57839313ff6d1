#pragma once
// A hand-made run for the table and window tests: two rows, the
// equal-variance model estimable throughout, the unequal-variance model at
// sigma_s's floor with nothing estimable, and no likelihood-ratio test.

#include "analysis/statistics/run_statistics.h"
#include "model/fit_data.h"

namespace quillon::testing {

inline FitData ExampleCounts() {
    FitData data;
    data.NData = 2;
    data.Resize(3);
    data.YesNoise = {0, 20, 40};
    data.NoNoise = {0, 80, 60};
    data.YesSignal = {0, 80, 90};
    data.NoSignal = {0, 20, 10};
    return data;
}

// A Wald interval of ± 2 se, and a profile interval a little skewed from it.
inline Estimate WithError(Real value, Real se) {
    return {value, se, Interval{value - 2 * se, value + 2 * se}, ProfileInterval{value - 1.5L * se, value + 2.5L * se}};
}

inline constexpr const char* kFloorWarning =
    "Unequal variance: sigma_s sits at its floor 0.001, on the edge of its range: standard errors are not "
    "estimable.";

inline RunStatistics ExampleStatistics() {
    RunStatistics run;
    ModelStatistics& equal = run.equal.statistics;
    equal.negLogLik = 123.456789L;
    equal.parameters = 3;
    equal.df = 1;
    equal.g2 = 0.5L;
    equal.pG2 = 0.4795001221869535L;
    equal.chi2 = 0.49L;
    equal.pChi2 = 0.48393146L;
    equal.aic = 252.913578L;
    equal.muS = WithError(1.23456789L, 0.125L);
    equal.sigmaS = {1, std::nullopt, std::nullopt, std::nullopt};
    equal.lambda = {WithError(0.8L, 0.1L), WithError(0.25L, 0.1L)};
    equal.a = WithError(1.23456789L, 0.125L);
    equal.b = {1, std::nullopt, std::nullopt, std::nullopt};
    equal.dA = WithError(1.23456789L, 0.125L);
    equal.az = WithError(0.808L, 0.02L);

    ModelStatistics& unequal = run.unequal.statistics;
    unequal.negLogLik = 120;
    unequal.parameters = 4;
    unequal.df = 0;
    unequal.g2 = 0;
    unequal.chi2 = 0;
    unequal.aic = 248;
    unequal.muS = {2.5L, std::nullopt, std::nullopt, std::nullopt};
    // Open below: the likelihood stays within the bound down to the floor.
    unequal.sigmaS = {0.001L, std::nullopt, std::nullopt, ProfileInterval{std::nullopt, 0.5L}};
    unequal.lambda = {{0.9L, std::nullopt, std::nullopt, std::nullopt}, {0.2L, std::nullopt, std::nullopt, std::nullopt}};
    unequal.a = {2500, std::nullopt, std::nullopt, std::nullopt};
    unequal.b = {1000, std::nullopt, std::nullopt, std::nullopt};
    unequal.dA = {3.5355L, std::nullopt, std::nullopt, std::nullopt};
    unequal.az = {0.99379L, std::nullopt, std::nullopt, std::nullopt};
    unequal.warnings = {Words(kFloorWarning)};
    run.warnings = {Words(kFloorWarning)};
    return run;
}

}  // namespace quillon::testing
