#pragma once
// A table's fits as lines, one per analysis and model: the shape of
// quillon-fit --csv and of the data frames of Python and R, so that every
// tidy output lists the same fits in the same order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/statistics/likelihood_ratio_test.h"
#include "analysis/statistics/model_statistics.h"
#include "api/analyses.h"
#include "api/table_fit.h"
#include "model/likelihood.h"
#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon::api {

// The most criteria a fit takes: the equal-variance vector's room after mu_s.
inline constexpr int kMostCriteria = kMaxVariables - kEqualCriteriaOffset;

// The columns of one estimate: its value, standard error, 95 % Wald interval
// and 95 % profile-likelihood interval.
inline constexpr std::array<const char*, 6> kEstimateSuffixes = {
    "", "_se", "_wald95_lower", "_wald95_upper", "_profile95_lower", "_profile95_upper"};

// The columns of a line, in order: "file", "analysis", "model", "polished",
// "evaluations", "neg_log_lik", "g2", "df", "p_g2", "chi2", "p_chi2", "aic",
// "lr_g2", "lr_df", "lr_p"; then mu_s, sigma_s, a, b, d_a, az and
// lambda_1 .. lambda_19, each with kEstimateSuffixes; last "note" (why the
// rating analysis did not run on a table that is not rating data).
std::vector<std::string> LineColumns();

// One fitted model of one analysis, from either analysis's fit.
struct ModelLine {
    std::string analysis;  // "conditions" or "rating"
    std::string model;     // "equal" or "unequal"
    bool polished = false;
    std::uint64_t evaluations = 0;
    Real negLogLik = 0.0L;
    Real muS = 0.0L;
    Real sigmaS = 0.0L;
    std::vector<Real> lambda;
    const ModelStatistics* statistics = nullptr;  // none when the other fit did not run
    std::optional<LikelihoodRatioTest> lrTest;
};

// The lines of `fit` as `model` asks: the conditions analysis's equal and
// unequal fit (those that ran), then the rating analysis's. Its pointers
// point into `fit`.
std::vector<ModelLine> ModelLines(const TableFit& fit, ModelChoice model);

}  // namespace quillon::api
