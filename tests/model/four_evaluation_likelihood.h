#pragma once
// The objectives written out term by term, with Φ evaluated afresh for each
// of the four terms of a row. The library must agree with these to the last
// bit while evaluating Φ only twice per row; the benchmark times both.

#include "model/fit_data.h"
#include "model/likelihood.h"
#include "model/normal.h"
#include "toolkit/real_types.h"

namespace quillon::reference {

inline Real FourEvaluationLogLik(const FitData& data, const RealVector& x, int criteriaOffset,
                                 Real sigma, bool equalVariance) {
    const Real mu = x[1];
    Real sum = 0.0L;
    for (int i = 1; i <= data.NData; ++i) {
        const Real lambda = x[criteriaOffset + i];
        const Real z = equalVariance ? lambda - mu : (lambda - mu) / sigma;
        sum = sum + CountLogTerm(data.NoNoise[i], NormalCdf(lambda));
        sum = sum + CountLogTerm(data.YesNoise[i], 1.0L - NormalCdf(lambda));
        sum = sum + CountLogTerm(data.NoSignal[i], NormalCdf(z));
        sum = sum + CountLogTerm(data.YesSignal[i], 1.0L - NormalCdf(z));
    }
    return sum;
}

inline Real FourEvaluationNegLogLikEqual(const FitData& data, const RealVector& x) {
    return -FourEvaluationLogLik(data, x, 1, 1.0L, true);
}

inline Real FourEvaluationNegLogLikUnequal(const FitData& data, const RealVector& x) {
    return -FourEvaluationLogLik(data, x, 2, x[2] * x[2] + 0.001L, false);
}

}  // namespace quillon::reference
