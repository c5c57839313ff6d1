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
#include "analysis/maximum/maximum_route.h"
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
    // The fit's account: its class (MaximumKindKey) and its sentences (FitNotes).
    MaximumKind kind = MaximumKind::Interior;
    std::vector<std::string> sentences;
};

// One cell of a line after its "file", "analysis" and "model" and before
// its "note".
struct LineCell {
    enum class Type {
        Empty,   // not estimated, or not given by this fit
        Number,  // value; may be ±inf (a criterion sent off)
        Whole,   // value, a whole number: evaluations, df, lr_df
        Flag,    // value 1 true, 0 false: polished
        Open,    // an end of a profile interval at the edge of the quantity's range
    };
    Type type = Type::Empty;
    Real value = 0.0L;
};

// The cells of `line` for the columns of LineColumns() from "polished" to
// the last estimate's: the fit's own numbers, its statistics' where it has
// them (a, b, d_a and Az come with the statistics only), empty cells past
// its criteria.
std::vector<LineCell> LineCells(const ModelLine& line);

// The lines of `fit` as `model` asks: the conditions analysis's equal and
// unequal fit (those that ran), then the rating analysis's. Its pointers
// point into `fit`.
std::vector<ModelLine> ModelLines(const TableFit& fit, ModelChoice model);

}  // namespace quillon::api
