#include "analysis/statistics/model_statistics.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/likelihood/yes_no_objective.h"
#include "tests/support/reference_tables.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using test::TableOf;
using test::VectorOf;

// Values from tests/support/reference_values.py (mpmath, 40 digits: the
// exact Φ, the maximum by Newton on numerical derivatives in (mu_s,
// sigma_s, lambda), the covariance as the inverse of the numerical Hessian,
// delta-method gradients by numerical differentiation, chi-square tails
// from the incomplete gamma function). The library's Φ differs from the
// exact one by about 1e-19, its Hessian is analytic: agreement to 1e-10
// relative is the measure.
constexpr Real kRelative = 1e-10L;

void ExpectClose(Real actual, Real expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, kRelative * std::fabs(expected) + 1e-15L) << what;
}

void ExpectClose(const std::optional<Real>& actual, Real expected, const std::string& what) {
    ASSERT_TRUE(actual.has_value()) << what;
    ExpectClose(*actual, expected, what);
}

void ExpectEstimate(const Estimate& e, Real value, Real se, const std::string& what) {
    ExpectClose(e.value, value, what);
    ExpectClose(e.se, se, what + " se");
    ASSERT_TRUE(e.ci95.has_value()) << what;
    // Φ⁻¹(0.975) = 1.959963984540054 (tables of the normal distribution).
    ExpectClose(e.ci95->lower, value - 1.9599639845400542355L * se, what + " ci lower");
    ExpectClose(e.ci95->upper, value + 1.9599639845400542355L * se, what + " ci upper");
}

struct Expected {
    Real negLogLik, aic;
    int df;
    Real g2, chi2;
    std::optional<Real> pG2, pChi2;
    Real mu, seMu;
    std::optional<Real> sigma, seSigma;  // unequal variance only
    std::vector<Real> seLambda;
    Real a, seA;
    Real dA, seDA;
    Real az, seAz;
    std::optional<Real> b, seB;  // unequal variance only
};

void ExpectStatistics(const ModelStatistics& s, const Expected& x, const std::string& name) {
    ExpectClose(s.negLogLik, x.negLogLik, name + " neg_log_lik");
    ExpectClose(s.aic, x.aic, name + " aic");
    EXPECT_EQ(s.df, x.df) << name;
    ExpectClose(s.g2, x.g2, name + " g2");
    ExpectClose(s.chi2, x.chi2, name + " chi2");
    EXPECT_EQ(s.pG2.has_value(), x.pG2.has_value()) << name;
    if (x.pG2) ExpectClose(s.pG2, *x.pG2, name + " p_g2");
    if (x.pChi2) ExpectClose(s.pChi2, *x.pChi2, name + " p_chi2");
    ExpectEstimate(s.muS, x.mu, x.seMu, name + " mu_s");
    if (x.sigma) {
        ExpectEstimate(s.sigmaS, *x.sigma, *x.seSigma, name + " sigma_s");
        ExpectEstimate(s.b, *x.b, *x.seB, name + " b");
    } else {
        EXPECT_EQ(s.sigmaS.value, 1) << name;
        EXPECT_FALSE(s.sigmaS.se.has_value()) << name;
        EXPECT_EQ(s.b.value, 1) << name;
        EXPECT_FALSE(s.b.se.has_value()) << name;
    }
    ASSERT_EQ(s.lambda.size(), x.seLambda.size()) << name;
    for (std::size_t i = 0; i < x.seLambda.size(); ++i) {
        ExpectClose(s.lambda[i].se, x.seLambda[i], name + " lambda se " + std::to_string(i + 1));
    }
    ExpectEstimate(s.a, x.a, x.seA, name + " a");
    ExpectEstimate(s.dA, x.dA, x.seDA, name + " d_a");
    ExpectEstimate(s.az, x.az, x.seAz, name + " az");
    EXPECT_TRUE(s.warnings.empty()) << name << ": " << (s.warnings.empty() ? "" : English(s.warnings[0]));
}

ModelStatistics AssessAt(const FitData& data, BinormalVariant variant, const RealVector& maximum) {
    const YesNoObjective objective(data, variant);
    return AssessFit(objective, PolishMaximum(objective, test::ShortOf(maximum, objective.parameterCount())));
}

TEST(ModelStatistics, OneRowEqualVarianceMatchesTheClosedForms) {
    // The model fits both rates exactly: Φ(lambda) = 0.8, Φ(lambda - mu_s) =
    // 0.4, so mu_s = Φ⁻¹(0.8) - Φ⁻¹(0.4) = Zh - Zf; the binomial probit's
    // information at its exact fit gives var = p(1-p)/(n·φ(Φ⁻¹(p))²) for each
    // rate, and var(mu_s) is the sum of the two (independent samples);
    // se(Az) = φ(mu_s/√2)/√2·se(mu_s). The objective at the exact fit is
    // -(80 ln 0.8 + 20 ln 0.2 + 40 ln 0.4 + 60 ln 0.6). G² = 0 with 0 df, so
    // no p-value. (reference_values.py, "closed form".)
    const FitData data = TableOf({{20, 80, 60, 40}});
    const ModelStatistics s = AssessAt(data, BinormalVariant::Equal, VectorOf({1.0949683L, 0.8416212L}));
    ExpectStatistics(s,
                     {117.341409054744431553L, 2 * 117.341409054744431553L + 4, 0, 0, 0, std::nullopt,
                      std::nullopt, 1.094968336708714003977L, 0.1910313598184900345099L, std::nullopt,
                      std::nullopt, {0.1428765738630944711776L}, 1.094968336708714003977L,
                      0.1910313598184900345099L, 1.094968336708714003977L, 0.1910313598184900345099L,
                      0.7806113363624718579297L, 0.03993234168134517261145L, std::nullopt, std::nullopt},
                     "one row");
    EXPECT_LT(*s.g2, 1e-15L);
    EXPECT_FALSE(s.pChi2.has_value());
}

TEST(ModelStatistics, CovarianceOfTheOneRowTableIsThatOfItsTwoRates) {
    // mu_s = lambda - Φ⁻¹(the Signal NO rate) with lambda = Φ⁻¹(the Noise NO
    // rate) from independent samples, so cov(mu_s, lambda) = var(lambda);
    // the diagonal holds the squared standard errors.
    const FitData data = TableOf({{20, 80, 60, 40}});
    const ModelStatistics s = AssessAt(data, BinormalVariant::Equal, VectorOf({1.0949683L, 0.8416212L}));
    ASSERT_TRUE(s.covariance.has_value());
    const RealMatrix& cov = *s.covariance;
    const Real varMu = *s.muS.se * *s.muS.se;
    const Real varLambda = *s.lambda[0].se * *s.lambda[0].se;
    ExpectClose(cov[1][1], varMu, "var(mu_s)");
    ExpectClose(cov[2][2], varLambda, "var(lambda)");
    ExpectClose(cov[1][2], varLambda, "cov(mu_s, lambda)");
    ExpectClose(cov[2][1], varLambda, "cov(lambda, mu_s)");
}

TEST(ModelStatistics, SymmetricTableBothModels) {
    const FitData data = test::SymmetricTable();
    ExpectStatistics(AssessAt(data, BinormalVariant::Equal, test::SymmetricEqualMaximum()),
                     {321.7954842751386004069L, 651.5909685502772008138L, 2, 0.007391568037945402183082L,
                      0.00739034471201219018132L, 0.9963110369852113297119L, 0.9963116463919622501389L,
                      1.036342545760678260321L, 0.1171420190639317502864L, std::nullopt, std::nullopt,
                      {0.126926282765850558797L, 0.1100123980703826609454L, 0.1100152616762444534444L},
                      1.036342545760678260321L, 0.1171420190639317502864L, 1.036342545760678260321L,
                      0.1171420190639317502864L, 0.7681612660812335309297L, 0.02526382284462114813321L,
                      std::nullopt, std::nullopt},
                     "symmetric, equal");
    ExpectStatistics(AssessAt(data, BinormalVariant::Unequal, test::SymmetricUnequalMaximum()),
                     {321.7954842751386004069L, 653.5909685502772008138L, 1, 0.007391568037945402183082L,
                      0.00739034471201219018132L, 0.9314869036997305061421L, 0.9314925595382762544417L,
                      1.036342545760678260321L, 0.1549488578539642604701L, 1.0L, 0.1957351579359153191439L,
                      {0.1596415080179144426376L, 0.1100140846338174980837L, 0.1223880056394179023557L},
                      1.036342545760678260321L, 0.1549488578539642604701L, 1.036342545760678260321L,
                      0.1171420190639317502864L, 0.7681612660812335309297L, 0.02526382284462114813321L, 1.0L,
                      0.1957351579359153191439L},
                     "symmetric, unequal");
}

TEST(ModelStatistics, WideSignalTableBothModels) {
    // With 2 df the chi-square tail is exp(-x/2): p_g2 = exp(-20.864279/2)
    // = 2.947e-5, a hand check of the first p-value below.
    const FitData data = test::WideSignalTable();
    ExpectStatistics(AssessAt(data, BinormalVariant::Equal, test::WideEqualMaximum()),
                     {614.595770025778703089L, 1237.191540051557406178L, 2, 20.86427904702581001663L,
                      21.36630568044734869502L, 0.00002946994806511679878119L, 0.00002292797355611613061935L,
                      1.25934390068463516157L, 0.08525831104917628128856L, std::nullopt, std::nullopt,
                      {0.08001022137270233801967L, 0.07851415497451904517264L, 0.08989245238018604533715L},
                      1.25934390068463516157L, 0.08525831104917628128856L, 1.25934390068463516157L,
                      0.08525831104917628128856L, 0.8133987464451207416945L, 0.01617855683363470883603L,
                      std::nullopt, std::nullopt},
                     "wide, equal");
    ExpectStatistics(AssessAt(data, BinormalVariant::Unequal, test::WideUnequalMaximum()),
                     {604.1641956845162514753L, 1218.328391369032502951L, 1, 0.001130364500906789157338L,
                      0.001130574406438666555643L, 0.9731794608308293395619L, 0.9731769716350481418188L,
                      2.020377478492414409952L, 0.2788954184490479191291L, 2.010477864772774116541L,
                      0.3416764015556244163689L,
                      {0.09135651645728074577995L, 0.08740258808878891810014L, 0.1333113537224880257177L},
                      1.004924010302774040242L, 0.08290057815949252938987L, 1.272463052452391594468L,
                      0.08670243663214295692951L, 0.8158779376761295070601L, 0.01631653986726500407756L,
                      0.4973941854928210479085L, 0.08453107513973326397929L},
                     "wide, unequal");
}

TEST(ModelStatistics, ZeroCellRowLeavesItsCriterionNotEstimable) {
    // Row 3 has no YES answers: lambda_3 runs off to infinity (held at 9.5,
    // where its terms are 0 to the last bit). The rest is the fit of the
    // first two rows (reference_values.py, "zero cells, first two rows"),
    // with df = 6 - 4 = 2, so p = exp(-G²/2) (mpmath: 0.99735480399414020,
    // 0.99735233935573143), and AIC = 2·221.98497... + 2·4.
    const FitData data = TableOf({{10, 90, 40, 60}, {30, 70, 70, 30}, {0, 100, 0, 100}});
    const ModelStatistics s = AssessAt(
        data, BinormalVariant::Equal,
        VectorOf({1.039872440923065731683L, 1.289085956018819662018L, 0.5199362204615328658413L, 9.5L}));
    EXPECT_EQ(s.df, 2);
    ExpectClose(s.negLogLik, 221.9849731517677737467L, "neg_log_lik");
    ExpectClose(s.aic, 451.9699463035355474934L, "aic");
    ExpectClose(s.g2, 0.005297401437227182513524L, "g2");
    ExpectClose(s.chi2, 0.005302343793636723867583L, "chi2");
    ExpectClose(s.pG2, 0.997354803994140199474879L, "p_g2");
    ExpectClose(s.pChi2, 0.997352339355731427438474L, "p_chi2");
    ExpectEstimate(s.muS, 1.039872440923065731683L, 0.1402812323745618449578L, "mu_s");
    ExpectClose(s.lambda[0].se, 0.1364245873709464665131L, "lambda_1 se");
    ExpectClose(s.lambda[1].se, 0.1166004265523322464331L, "lambda_2 se");
    EXPECT_NEAR(s.lambda[2].value, 9.5L, 1e-3L);  // where the start left it
    EXPECT_FALSE(s.lambda[2].se.has_value());
    EXPECT_FALSE(s.lambda[2].ci95.has_value());
    ExpectEstimate(s.az, 0.7689218560564557084177L, 0.03019883699397920182127L, "az");
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0], "Lambda[3] runs off without bound (zero cells): its standard error is not estimable.");
}

TEST(ModelStatistics, NothingEstimableWithSigmaOnItsFloor) {
    // Both false-alarm rates 0.2: the maximum has sigma_s on its floor
    // (NewtonPolish.StopsSigmaAtItsFloorWhereTheMaximumLiesThere). Derived
    // values stay: a = mu_s/sigma_s with sigma_s = 0.001.
    const FitData data = TableOf({{20, 80, 30, 70}, {20, 80, 80, 20}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const PolishResult fit =
        PolishMaximum(objective, test::BestCriteriaAndMeanFor(objective, VectorOf({0.84L, 1e-3L, 0.84L, 0.84L})));
    ASSERT_TRUE(fit.polished());
    ASSERT_TRUE(objective.sigmaAtFloor(fit.x));
    const ModelStatistics s = AssessFit(objective, fit);
    EXPECT_EQ(s.sigmaS.value, 0.001L);
    EXPECT_EQ(s.a.value, s.muS.value / 0.001L);
    for (const Estimate* e : {&s.muS, &s.sigmaS, &s.lambda[0], &s.lambda[1], &s.a, &s.b, &s.dA, &s.az}) {
        EXPECT_FALSE(e->se.has_value());
        EXPECT_FALSE(e->ci95.has_value());
    }
    EXPECT_FALSE(s.covariance.has_value());
    ASSERT_GE(s.warnings.size(), 1u);
    EXPECT_NE(English(s.warnings[0]).find("sigma_s sits at its floor 0.001"), std::string::npos);
    // The others (if any) only say which profile interval was not found.
    for (std::size_t k = 1; k < s.warnings.size(); ++k) {
        EXPECT_TRUE(English(s.warnings[k]).starts_with("The profile-likelihood interval of ")) << English(s.warnings[k]);
    }
    EXPECT_TRUE(s.g2.has_value());
}

TEST(ModelStatistics, NoStandardErrorsWithoutAPolishedMaximum) {
    // The one-row ridge: the point stays the minimiser's, goodness of fit is
    // still reported there (both rates fitted, so G² = 0 to rounding, df < 0).
    const FitData data = TableOf({{20, 80, 60, 40}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const PolishResult fit = PolishMaximum(objective, VectorOf({1.0953L, 1.0002L, 0.8416L}));
    ASSERT_FALSE(fit.polished());
    const ModelStatistics s = AssessFit(objective, fit);
    EXPECT_EQ(s.df, -1);
    EXPECT_FALSE(s.pG2.has_value());
    EXPECT_FALSE(s.muS.se.has_value());
    EXPECT_FALSE(s.az.se.has_value());
    EXPECT_EQ(s.muS.value, 1.0953L);
}

}  // namespace
}  // namespace quillon
