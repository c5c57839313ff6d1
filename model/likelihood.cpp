#include "model/likelihood.h"

#include <cmath>

#include "model/checked_arithmetic.h"
#include "model/normal.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// Keeps sigma_s of the unequal-variance variant away from 0.
constexpr Real kSigmaFloor = 0.001L;

// The term of a positive count whose probability is exactly 0 (a tail of Φ
// rounded to 0), in place of ln 0; the same whatever the count.
constexpr Real kZeroProbabilityTerm = -11396000.0L;

// The log-likelihood with the criteria at x[criteriaOffset + i]. Φ is
// evaluated once for lambda_i and once for z_i: the four terms need only
// those two values, and 1 - Φ is formed from the returned value exactly as a
// fresh evaluation would give it, so the sum is the same to the last bit.
// For sigma 1 the division leaves lambda_i - mu_s unchanged. Where
// probabilities is given, each row's deviate, Φ values and densities are
// written to it.
Real SumLogLik(const FitData& data, const RealVector& x, int criteriaOffset, Real sigma,
               RowProbabilityTable* probabilities = nullptr) {
    const int n = data.NData;
    const auto rows = static_cast<std::vector<Real>::size_type>(n) + 1;
    if (n > 0 && (data.YesNoise.size() < rows || data.NoNoise.size() < rows ||
                  data.YesSignal.size() < rows || data.NoSignal.size() < rows)) {
        throw RangeError();
    }
    const Real mu = x[1];
    Real sum = 0.0L;
    for (int i = 1; i <= n; ++i) {
        const Real lambda = x[criteriaOffset + i];
        const Real z = CheckedDivide(CheckedSum(lambda, -mu), sigma);
        const NormalPoint noise = probabilities ? NormalCdfAndDensity(lambda) : NormalPoint{NormalCdf(lambda), 0.0L};
        const NormalPoint signal = probabilities ? NormalCdfAndDensity(z) : NormalPoint{NormalCdf(z), 0.0L};
        const Real noiseBelow = noise.cdf;
        const Real signalBelow = signal.cdf;
        if (probabilities) (*probabilities)[i] = {z, noiseBelow, signalBelow, noise.density, signal.density};
        sum = sum + CountLogTerm(data.NoNoise[i], noiseBelow);
        sum = sum + CountLogTerm(data.YesNoise[i], 1.0L - noiseBelow);
        sum = sum + CountLogTerm(data.NoSignal[i], signalBelow);
        sum = sum + CountLogTerm(data.YesSignal[i], 1.0L - signalBelow);
    }
    return sum;
}

}  // namespace

Real UnequalSigma(Real t) {
    return CheckedSum(CheckedProduct(t, t), kSigmaFloor);
}

Real CountLogTerm(Real n, Real p) {
    if (!(n > 0.0L)) return 0.0L;
    if (!(p > 0.0L)) return kZeroProbabilityTerm;
    return n * std::log(p);
}

Real LogLikEqual(const FitData& data, const RealVector& x) {
    return SumLogLik(data, x, kEqualCriteriaOffset, 1.0L);
}

Real LogLikUnequal(const FitData& data, const RealVector& x) {
    return SumLogLik(data, x, kUnequalCriteriaOffset, UnequalSigma(x[2]));
}

Real NegLogLikEqual(const FitData& data, const RealVector& x, int /*n*/) {
    return -LogLikEqual(data, x);
}

Real NegLogLikUnequal(const FitData& data, const RealVector& x, int /*n*/) {
    return -LogLikUnequal(data, x);
}

Real NegLogLikEqual(const FitData& data, const RealVector& x, RowProbabilityTable& rows) {
    return -SumLogLik(data, x, kEqualCriteriaOffset, 1.0L, &rows);
}

Real NegLogLikUnequal(const FitData& data, const RealVector& x, RowProbabilityTable& rows) {
    return -SumLogLik(data, x, kUnequalCriteriaOffset, UnequalSigma(x[2]), &rows);
}

}  // namespace quillon
