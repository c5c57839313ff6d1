#include "r_values.h"

#include <cmath>

#include "analysis/rating/rating_fit.h"
#include "analysis/run/model_fit.h"
#include "analysis/study/study_comparison.h"

namespace quillon::r {
namespace {

using namespace cpp11::literals;

// The quantities of a model's estimates table, in the command line's order of
// the statistics (the parameters, then the indices of the ROC).
struct NamedEstimate {
    std::string term;
    // Points into the ModelStatistics the table was made from, which must outlive it.
    const Estimate* estimate;
};

std::vector<NamedEstimate> NamedEstimates(const ModelStatistics& s) {
    std::vector<NamedEstimate> named = {{"mu_s", &s.muS}, {"sigma_s", &s.sigmaS}};
    // The vector counts from 0 and the names from 1, so s.lambda[0] is lambda_1.
    for (std::size_t i = 0; i < s.lambda.size(); ++i) named.push_back({"lambda_" + std::to_string(i + 1), &s.lambda[i]});
    for (const NamedEstimate& index : std::vector<NamedEstimate>{{"a", &s.a}, {"b", &s.b}, {"d_a", &s.dA}, {"az", &s.az}}) {
        named.push_back(index);
    }
    return named;
}

// Keeps three cases apart: no interval gives NA, an interval open at this end gives the infinity
// on that side, and otherwise the end itself is given. An interval from 0.4 with no upper end thus
// gives 0.4 and Inf.
double ProfileEnd(const std::optional<ProfileInterval>& interval, bool upper) {
    if (!interval) return NA_REAL;
    const std::optional<Real>& end = upper ? interval->upper : interval->lower;
    if (!end) return upper ? R_PosInf : R_NegInf;
    return ToDouble(*end);
}

// The Wald and profile columns are filled independently, so a row can have one interval and NA for
// the other.
SEXP EstimatesFrame(const ModelStatistics& s) {
    const std::vector<NamedEstimate> named = NamedEstimates(s);
    cpp11::writable::strings term;
    cpp11::writable::doubles estimate, se, waldLow, waldHigh, profileLow, profileHigh;
    for (const auto& [name, e] : named) {
        term.push_back(name);
        estimate.push_back(ToDouble(e->value));
        se.push_back(ToDouble(e->se));
        waldLow.push_back(e->ci95 ? ToDouble(e->ci95->lower) : NA_REAL);
        waldHigh.push_back(e->ci95 ? ToDouble(e->ci95->upper) : NA_REAL);
        profileLow.push_back(ProfileEnd(e->profile95, false));
        profileHigh.push_back(ProfileEnd(e->profile95, true));
    }
    return DataFrame({"term"_nm = term, "estimate"_nm = estimate, "std.error"_nm = se, "wald.low"_nm = waldLow,
                      "wald.high"_nm = waldHigh, "profile.low"_nm = profileLow, "profile.high"_nm = profileHigh});
}

// The covariance matrix named by the parameters; a parameter outside the
// information's bounded ones (its row and column 0) is NA.
SEXP CovarianceMatrix(const ModelStatistics& s, bool sigmaFree) {
    if (!s.covariance) return R_NilValue;
    const RealMatrix& cov = *s.covariance;
    const int n = s.parameters;
    cpp11::writable::strings names;
    names.push_back("mu_s");
    if (sigmaFree) names.push_back("sigma_s");
    // The lambdas fill whatever places are left up to n: with 6 parameters they run to lambda_4
    // where sigma_s is free, and to lambda_5 where it is not.
    for (int i = 1; names.size() < n; ++i) names.push_back("lambda_" + std::to_string(i));
    cpp11::writable::doubles_matrix<> matrix(n, n);
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k) {
            // The diagonal alone decides: where cov[2][2] is 0, all of row and column 2 becomes
            // NA, while a covariance of 0 between two parameters with nonzero variances stays 0.
            const bool estimable = cov[j][j] != 0.0L && cov[k][k] != 0.0L;
            matrix(j - 1, k - 1) = estimable ? ToDouble(cov[j][k]) : NA_REAL;
        }
    }
    return Named(std::move(matrix), names, names);
}

}  // namespace

// NA_REAL is itself a NaN with a payload of its own, so a plain cast would reach R as NaN instead
// of NA.
double ToDouble(Real value) { return std::isnan(value) ? NA_REAL : static_cast<double>(value); }

double ToDouble(const std::optional<Real>& value) { return value ? ToDouble(*value) : NA_REAL; }

cpp11::writable::doubles Doubles(const std::vector<Real>& values) {
    cpp11::writable::doubles out(static_cast<R_xlen_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) out[static_cast<R_xlen_t>(i)] = ToDouble(values[i]);
    return out;
}

cpp11::writable::strings Strings(const std::vector<std::string>& texts) {
    cpp11::writable::strings out(static_cast<R_xlen_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) out[static_cast<R_xlen_t>(i)] = texts[i];
    return out;
}

SEXP Named(cpp11::writable::doubles_matrix<> matrix, SEXP rowNames, SEXP columnNames) {
    cpp11::sexp out(static_cast<SEXP>(matrix));
    // R takes dimnames as a list of two, rows first, where NULL leaves that side unnamed.
    Rf_setAttrib(out, R_DimNamesSymbol, cpp11::writable::list({rowNames, columnNames}));
    return out;
}

SEXP DataFrame(cpp11::writable::list columns) { return cpp11::writable::data_frame(std::move(columns)); }

SEXP LikelihoodRatioTestList(const std::optional<LikelihoodRatioTest>& test) {
    if (!test) return R_NilValue;
    return cpp11::writable::list({"g2"_nm = ToDouble(test->g2), "df"_nm = test->df, "p"_nm = ToDouble(test->p)});
}

SEXP FailureList(const api::Failure& failure) {
    // Places count from 1, so 0 or less stands for no known place.
    const auto place = [](int p) { return p > 0 ? p : NA_INTEGER; };
    return cpp11::writable::list({"kind"_nm = api::FailureKindName(failure.kind), "message"_nm = failure.message,
                                  "row"_nm = place(failure.line), "column"_nm = place(failure.column)});
}

// `sigmaFree` matters only to the covariance matrix, where it decides whether the second name is
// sigma_s; the estimates list sigma_s either way.
SEXP ModelStatisticsList(const ModelStatistics& s, bool sigmaFree) {
    return cpp11::writable::list({"neg_log_lik"_nm = ToDouble(s.negLogLik), "parameters"_nm = s.parameters,
                                  "df"_nm = s.df, "g2"_nm = ToDouble(s.g2), "p_g2"_nm = ToDouble(s.pG2),
                                  "chi2"_nm = ToDouble(s.chi2), "p_chi2"_nm = ToDouble(s.pChi2),
                                  "aic"_nm = ToDouble(s.aic), "estimates"_nm = EstimatesFrame(s),
                                  "covariance"_nm = CovarianceMatrix(s, sigmaFree),
                                  "warnings"_nm = Strings(English(s.warnings))});
}

template <class Fit>
SEXP FitList(const Fit& fit, const ModelStatistics* statistics, bool sigmaFree) {
    // The evaluations go over as a double because R's integers end at 2147483647, while a double
    // holds whole numbers exactly up to 2^53.
    return cpp11::writable::list(
        {"mu_s"_nm = ToDouble(fit.muS), "sigma_s"_nm = ToDouble(fit.sigmaS), "lambda"_nm = Doubles(fit.lambda),
         "neg_log_lik"_nm = ToDouble(fit.negLogLik), "evaluations"_nm = static_cast<double>(fit.evaluations),
         "polished"_nm = fit.polished(), "class"_nm = MaximumKindKey(fit.kind),
         "sentences"_nm = Strings(English(FitNotes(fit.polish))),
         "statistics"_nm = statistics ? ModelStatisticsList(*statistics, sigmaFree) : R_NilValue});
}

// The template's body is in this file alone, so each type of fit that other files pass needs its
// instantiation here, or the package fails to link.
template SEXP FitList(const FitOutcome&, const ModelStatistics*, bool);
template SEXP FitList(const RatingModelFit&, const ModelStatistics*, bool);

}  // namespace quillon::r
