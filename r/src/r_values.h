#pragma once
// The core's results as R values: every real rounded to double (a real that
// is not a number becomes NA), an empty figure NA, an open end of a profile
// interval an infinity, the statistics of a model as a list with its
// estimates as a data frame.

#include <cpp11.hpp>

#include <optional>
#include <string>
#include <vector>

#include "analysis/statistics/likelihood_ratio_test.h"
#include "analysis/statistics/model_statistics.h"
#include "analysis/statistics/run_statistics.h"
#include "api/failure.h"
#include "toolkit/real.h"

namespace quillon::r {

double ToDouble(Real value);
double ToDouble(const std::optional<Real>& value);

cpp11::writable::doubles Doubles(const std::vector<Real>& values);
cpp11::writable::strings Strings(const std::vector<std::string>& texts);

// `matrix` with the row and column names given (NULL for none).
SEXP Named(cpp11::writable::doubles_matrix<> matrix, SEXP rowNames, SEXP columnNames);

// A list of equal-length columns as a data frame.
SEXP DataFrame(cpp11::writable::list columns);

// {g2, df, p}, or NULL where the test was not made.
SEXP LikelihoodRatioTestList(const std::optional<LikelihoodRatioTest>& test);

// {kind, message, row, column}, the place NA where unknown.
SEXP FailureList(const api::Failure& failure);

// {neg_log_lik, parameters, df, g2, p_g2, chi2, p_chi2, aic, estimates,
//  covariance, warnings}; estimates has one row per quantity (mu_s, sigma_s,
// lambda_1.., a, b, d_a, az) with estimate, std.error, wald.low, wald.high,
// profile.low, profile.high.
SEXP ModelStatisticsList(const ModelStatistics& s, bool sigmaFree);

// One fit (a FitOutcome or a RatingModelFit) with the statistics of its
// model: {mu_s, sigma_s, lambda, neg_log_lik, evaluations, polished, class,
// sentences, statistics (NULL where the other fit did not run)}.
template <class Fit>
SEXP FitList(const Fit& fit, const ModelStatistics* statistics, bool sigmaFree);

}  // namespace quillon::r
