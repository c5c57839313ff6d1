#pragma once
// The binormal model's log-likelihood of a count table, and the objectives
// the minimiser works on.
//
// Parameter vectors (indices from 1):
//   equal variance,   n = N + 1: x[1] = mu_s, x[1 + i] = lambda_i, sigma_s = 1
//   unequal variance, n = N + 2: x[1] = mu_s, x[2] = t, x[2 + i] = lambda_i,
//                                sigma_s = t·t + 0.001 (never 0, whatever t is)
// The vector is range-checked: a table with more rows than it can hold
// raises RangeError.

#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon {

// Position of lambda_1 less one in each variant's vector.
inline constexpr int kEqualCriteriaOffset = 1;
inline constexpr int kUnequalCriteriaOffset = 2;

// sigma_s of the unequal-variance variant from its free parameter t.
Real UnequalSigma(Real t);

// One term n·ln p: 0 for a count n <= 0 (p unexamined), -11396000 for a
// probability p <= 0, else n·ln p.
Real CountLogTerm(Real n, Real p);

// The log-likelihoods, without the binomial coefficients (a constant in x).
// Each row adds, in order, the terms of NO/Noise with Φ(lambda_i), YES/Noise
// with 1 - Φ(lambda_i), NO/Signal with Φ(z_i) and YES/Signal with 1 - Φ(z_i),
// where z_i = (lambda_i - mu_s) / sigma_s. N = 0 gives 0.
Real LogLikEqual(const FitData& data, const RealVector& x);
Real LogLikUnequal(const FitData& data, const RealVector& x);

// The objectives: minus the log-likelihoods. n is there for the minimiser's
// calling form only; the number of rows is data.NData.
Real NegLogLikEqual(const FitData& data, const RealVector& x, int n);
Real NegLogLikUnequal(const FitData& data, const RealVector& x, int n);

// One row as the log-likelihood evaluated it: the Signal deviate
// z_i = (lambda_i - mu_s) / sigma_s, Φ and 1 - Φ at lambda_i and at z_i, and
// (with the tails taken directly) the densities φ(lambda_i) and φ(z_i). The
// analytic derivatives need the same values; taking them from here saves
// evaluating Φ twice at every point.
struct RowProbabilities {
    Real z = 0.0L;
    Real noiseBelow = 0.0L;
    Real noiseAbove = 0.0L;
    Real signalBelow = 0.0L;
    Real signalAbove = 0.0L;
    Real noiseDensity = 0.0L;
    Real signalDensity = 0.0L;
};
using RowProbabilityTable = CheckedArray<RowProbabilities>;

// Minus the log-likelihood of `variant` with every tail probability taken
// on its own, 1 - Φ(z) as Φ(-z) (NormalTailsAndDensity), so that a
// probability of 1e-13 or 1e-300 keeps its last digits: the likelihood that
// the estimates are polished on, that is reported, and that the statistics
// use. The objectives above stay what the minimiser has always minimised.
// Where rows is given, each row's probabilities are written to rows[1..N].
Real NegLogLikDirectTails(const FitData& data, BinormalVariant variant, const RealVector& x,
                          RowProbabilityTable* rows = nullptr);

// The objectives bound to one run's data, for ObjectiveFn::bind. The data
// must outlive the minimisation.
struct NegLogLikEqualFn {
    const FitData* data;
    Real operator()(const RealVector& x, int n) const { return NegLogLikEqual(*data, x, n); }
};

struct NegLogLikUnequalFn {
    const FitData* data;
    Real operator()(const RealVector& x, int n) const { return NegLogLikUnequal(*data, x, n); }
};

}  // namespace quillon
