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

// How a row's probabilities are formed.
enum class TailForm {
    // Φ evaluated once for lambda_i and once for z_i, and 1 - Φ formed by
    // subtracting the returned value from 1, exactly as a fresh evaluation
    // for each term would give it: the sum the minimiser sees, to the last
    // bit.
    Subtracted,
    // Each tail on its own to full relative precision, with the densities
    // (NormalTailsAndDensity): the likelihood the estimates are polished on.
    Direct,
};

RowProbabilities ProbabilitiesOf(Real lambda, Real z, TailForm form) {
    if (form == TailForm::Direct) {
        const NormalTails noise = NormalTailsAndDensity(lambda);
        const NormalTails signal = NormalTailsAndDensity(z);
        return {z, noise.below, noise.above, signal.below, signal.above, noise.density, signal.density};
    }
    const Real noiseBelow = NormalCdf(lambda);
    const Real signalBelow = NormalCdf(z);
    return {z, noiseBelow, 1.0L - noiseBelow, signalBelow, 1.0L - signalBelow, 0.0L, 0.0L};
}

// The log-likelihood with the criteria at x[criteriaOffset + i]. For sigma 1
// the division leaves lambda_i - mu_s unchanged. Where probabilities is
// given, each row's deviate, tails and densities are written to it.
Real SumLogLik(const FitData& data, const RealVector& x, int criteriaOffset, Real sigma, TailForm form,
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
        const RowProbabilities row = ProbabilitiesOf(lambda, z, form);
        if (probabilities) (*probabilities)[i] = row;
        sum = sum + CountLogTerm(data.NoNoise[i], row.noiseBelow);
        sum = sum + CountLogTerm(data.YesNoise[i], row.noiseAbove);
        sum = sum + CountLogTerm(data.NoSignal[i], row.signalBelow);
        sum = sum + CountLogTerm(data.YesSignal[i], row.signalAbove);
    }
    return sum;
}

int CriteriaOffset(BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? kEqualCriteriaOffset : kUnequalCriteriaOffset;
}

Real SigmaOf(BinormalVariant variant, const RealVector& x) {
    return variant == BinormalVariant::Equal ? 1.0L : UnequalSigma(x[2]);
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
    return SumLogLik(data, x, kEqualCriteriaOffset, 1.0L, TailForm::Subtracted);
}

Real LogLikUnequal(const FitData& data, const RealVector& x) {
    return SumLogLik(data, x, kUnequalCriteriaOffset, UnequalSigma(x[2]), TailForm::Subtracted);
}

Real NegLogLikEqual(const FitData& data, const RealVector& x, int /*n*/) {
    return -LogLikEqual(data, x);
}

Real NegLogLikUnequal(const FitData& data, const RealVector& x, int /*n*/) {
    return -LogLikUnequal(data, x);
}

Real NegLogLikDirectTails(const FitData& data, BinormalVariant variant, const RealVector& x,
                          RowProbabilityTable* rows) {
    return -SumLogLik(data, x, CriteriaOffset(variant), SigmaOf(variant, x), TailForm::Direct, rows);
}

}  // namespace quillon
