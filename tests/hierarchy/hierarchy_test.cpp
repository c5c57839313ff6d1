#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <vector>

#include "analysis/hierarchy/gauss_hermite.h"
#include "analysis/hierarchy/hierarchical_fit.h"
#include "analysis/hierarchy/hierarchy_problem.h"
#include "analysis/hierarchy/participant_marginal.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

// participant, condition, YES/Noise, NO/Noise, YES/Signal, NO/Signal
using CountLine = std::array<int, 6>;

HierarchyStudy Study(const std::vector<CountLine>& lines, int conditions) {
    HierarchyStudy study;
    for (int c = 0; c < conditions; ++c) study.conditions.push_back("c" + std::to_string(c + 1));
    for (const CountLine& line : lines) {
        if (static_cast<int>(study.participants.size()) <= line[0]) study.participants.resize(line[0] + 1);
        auto& tables = study.participants[line[0]].tables;
        if (tables.empty() || tables.back().condition != line[1]) tables.push_back({line[1], {}});
        tables.back().rows.push_back({static_cast<Real>(line[2]), static_cast<Real>(line[3]),
                                      static_cast<Real>(line[4]), static_cast<Real>(line[5])});
    }
    return study;
}

void ExpectWithin(Real actual, Real expected, Real tolerance, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), tolerance)
        << what << ": " << std::setprecision(21) << actual << " against " << expected;
}

Real Beta(const HierarchicalFit& fit, int c) { return fit.conditions[c].beta.value; }

// The rule integrates E Z^k exactly up to degree 2n - 1: (k - 1)!! for
// even k, 0 for odd.
struct RuleCase : test::NamedCase {
    int points;
};
class GaussHermiteRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GaussHermiteRule, IntegratesTheNormalMomentsExactly) {
    const int n = GetParam().points;
    const QuadratureRule rule = NormalGaussHermite(n);
    ASSERT_EQ(static_cast<int>(rule.nodes.size()), n);
    Real moment = 1.0L;  // (k - 1)!!
    for (int k = 0; k <= 2 * n - 1; ++k) {
        Real sum = 0.0L;
        Real size = 0.0L;  // Σ w·|z|^k: the scale of the sum's rounding
        for (int i = 0; i < n; ++i) {
            sum += rule.weights[i] * std::pow(rule.nodes[i], k);
            size += rule.weights[i] * std::pow(std::fabs(rule.nodes[i]), k);
        }
        const Real expected = k % 2 == 1 ? 0.0L : moment;
        EXPECT_LE(std::fabs(sum - expected), 1e-16L * size) << "degree " << k;
        if (k % 2 == 1) moment *= k;  // (k + 1 - 1)!! for the next even degree
    }
}

INSTANTIATE_TEST_SUITE_P(Points, GaussHermiteRule,
                         ::testing::Values(RuleCase{{"one"}, 1}, RuleCase{{"two"}, 2}, RuleCase{{"five"}, 5},
                                           RuleCase{{"nine"}, 9}, RuleCase{{"twenty_five"}, 25},
                                           RuleCase{{"forty"}, 40}),
                         test::CaseName());

// Eight participants × two conditions × three rows of 50 trials per group,
// drawn by tests/hierarchy/glmer_reference.R, which fits them with lme4's
// glmer.
const std::vector<CountLine> kGlmerStudy{
#include "tests/hierarchy/glmer_study.inc"
};

struct GlmerCase : test::NamedCase {
    int points;
    Real logLik;  // without the binomial coefficients
    Real tauMu;
    Real beta1;
    Real beta2;
    std::array<Real, 6> firstCriteria;  // participant 1, its rows in order
};
class AgreesWithGlmer : public ::testing::TestWithParam<GlmerCase> {};

// The equal-variance model with a random mu_s is the probit mixed model
// glmer fits: glmer's estimates, polished on its own deviance function,
// agree to 1e-5 (its end is some 1e-7 from the maximum, which this fit
// reaches: its log-likelihood is higher by about 1e-11 and 1e-9).
TEST_P(AgreesWithGlmer, EqualVarianceModel) {
    const GlmerCase& c = GetParam();
    const PreparedStudy study = PrepareStudy(Study(kGlmerStudy, 2));
    HierarchyModel model;
    model.variance = BinormalVariant::Equal;
    const HierarchicalFit fit = FitHierarchicalModel(study, 2, model, {.points = c.points, .jobs = 1});
    ASSERT_TRUE(fit.converged);
    EXPECT_GE(-fit.negLogLik, c.logLik - 1e-10L) << "below glmer's maximum";
    ExpectWithin(-fit.negLogLik, c.logLik, 1e-8L, "log L");
    constexpr Real kTolerance = 1e-5L;
    ExpectWithin(fit.tauMu.value, c.tauMu, kTolerance, "tau_mu");
    ExpectWithin(Beta(fit, 0), c.beta1, kTolerance, "beta_1");
    ExpectWithin(Beta(fit, 1), c.beta2, kTolerance, "beta_2");
    for (int r = 0; r < 6; ++r) ExpectWithin(fit.end.point.criteria[0][r], c.firstCriteria[r], kTolerance, "criterion");
}

INSTANTIATE_TEST_SUITE_P(
    Quadrature, AgreesWithGlmer,
    ::testing::Values(GlmerCase{{"nAGQ_25"}, 25, -2408.015987734925L, 0.226927709231L, 1.064313291644L,
                                1.590385587204L,
                                {-0.545548606938L, -0.227021020268L, 0.632836515121L, -0.121989105832L,
                                 0.477289950194L, 1.049764334599L}},
                      GlmerCase{{"Laplace"}, 1, -2408.027592216837L, 0.227019107327L, 1.064884989125L,
                                1.591186835275L,
                                {-0.545644835640L, -0.227162879759L, 0.632884867678L, -0.122038861392L,
                                 0.477338148248L, 1.049960725858L}}),
    test::CaseName());

}  // namespace
}  // namespace quillon
