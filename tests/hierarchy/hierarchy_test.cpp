#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <iomanip>
#include <vector>

#include "analysis/hierarchy/gauss_hermite.h"
#include "analysis/hierarchy/hierarchical_fit.h"
#include "analysis/hierarchy/hierarchy_analysis.h"
#include "analysis/hierarchy/profile_search.h"
#include "analysis/hierarchy/hierarchy_problem.h"
#include "analysis/hierarchy/participant_marginal.h"
#include "analysis/study/study_comparison.h"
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

// The analysis of the equal-variance model: its one test, of a common mu_s,
// against glmer's fit of that model (tests/hierarchy/glmer_reference.R);
// and the profile interval of the difference, whose ends are where the
// profile deviance, found again by the search with the difference held,
// is the χ²(1) point.
TEST(HierarchyAnalysis, TestsACommonMuAndProfilesTheDifference) {
    const HierarchyAnalysis analysis =
        AnalyseHierarchy(Study(kGlmerStudy, 2), BinormalVariant::Equal, {.points = 25, .jobs = 2});
    ASSERT_EQ(analysis.tests.size(), 1u);
    const HierarchyTest& test = analysis.tests[0];
    EXPECT_EQ(test.name, HierarchyTestName::CommonMu);
    EXPECT_EQ(test.df, 1);
    EXPECT_FALSE(test.onEdge);
    EXPECT_TRUE(test.converged);
    ExpectWithin(test.restrictedNegLogLik, 2426.130773331877L, 1e-8L, "common -log L");
    ExpectWithin(test.statistic, 2.0L * (2426.130773331877L - 2408.015987734925L), 1e-7L, "G2");

    ASSERT_EQ(analysis.muDifferences.size(), 1u);
    const PopulationDifference& d = analysis.muDifferences[0];
    ExpectWithin(d.estimate.value, 1.590385587204L - 1.064313291644L, 1e-5L, "beta_2 - beta_1");
    ASSERT_TRUE(d.interval.lower && d.interval.upper);
    EXPECT_LT(*d.interval.lower, d.estimate.value);
    EXPECT_GT(*d.interval.upper, d.estimate.value);
    const PreparedStudy study = PrepareStudy(Study(kGlmerStudy, 2));
    HierarchyModel model;
    model.variance = BinormalVariant::Equal;
    const HierarchyProblem problem(study, model, 2, 25, 1);
    const int k = problem.layout().betaDifference(1);
    std::vector<bool> held(problem.layout().size(), false);
    held[k] = true;
    for (const Real end : {*d.interval.lower, *d.interval.upper}) {
        SearchPoint start = analysis.fit.end.point;
        start.population[k] = end;
        const SearchEnd profile = problem.search().Maximise(start, held);
        ASSERT_TRUE(profile.converged);
        ExpectWithin(2.0L * (-analysis.fit.negLogLik - profile.point.logLik), kDevianceBound, 1e-6L, "deviance at an end");
    }
    ASSERT_TRUE(analysis.tauMuInterval.lower && analysis.tauMuInterval.upper);
    EXPECT_GT(*analysis.tauMuInterval.lower, 0.0L);
    EXPECT_LT(*analysis.tauMuInterval.lower, analysis.fit.tauMu.value);
    EXPECT_GT(*analysis.tauMuInterval.upper, analysis.fit.tauMu.value);
}

// Six participants × two conditions × three rows of 60 trials per group,
// unequal variances, drawn by tests/hierarchy/brute_force_reference.py,
// which integrates each participant's two random effects by brute force.
const std::vector<CountLine> kBruteForceStudy{
#include "tests/hierarchy/brute_force_study.inc"
};

// The unequal-variance model's point that the brute-force value is of:
// β = (1.1, 1.5), γ = (0.1, 0.2), the factor (0.4, 0.1, 0.25), and the
// criteria -0.2, 0.5, 1.2 in every table.
struct FixedPoint {
    ModelLayout layout{HierarchyModel{}, 2};
    DenseVector psi;
    FixedPoint() {
        psi.assign(layout.size(), 0.0L);
        psi[layout.beta()] = 1.1L;
        psi[layout.betaDifference(1)] = 0.4L;
        psi[layout.gamma()] = 0.1L;
        psi[layout.gammaDifference(1)] = 0.1L;
        psi[layout.l11()] = 0.4L;
        psi[layout.l21()] = 0.1L;
        psi[layout.l22()] = 0.25L;
        for (int table = 0; table < 2; ++table) {
            for (Real criterion : {-0.2L, 0.5L, 1.2L}) psi.push_back(criterion);
        }
    }
};

// The quadrature converges slowly in two dimensions (the integrand in v
// falls off as exp(-c·e^(-2v)) on one side): 1.8e-4 off at 9 points, 5e-7
// at 20, 5e-10 at 40.
TEST(UnequalVarianceMarginal, AgreesWithABruteForceIntegral) {
    const PreparedStudy study = PrepareStudy(Study(kBruteForceStudy, 2));
    const FixedPoint point;
    const QuadratureRule rule = NormalGaussHermite(40);
    Real logLik = 0.0L;
    for (const ParticipantRows& rows : study.rows) {
        logLik += ParticipantMarginal(point.layout, rows, rule).Value(point.psi, {0.0L, 0.0L}).logLik;
    }
    ExpectWithin(logLik, -2284.695062773859263L, 2e-9L, "log L");
}

// The fit at 40 points: its log-likelihood is the brute-force integral's
// at the same point (2.4e-9 below it: the rule's own error), and there the brute-force gradient is below 1.2e-7 in
// every parameter (brute_force_reference.py given the maximum): the fit's
// maximum is the exact likelihood's.
TEST(UnequalVarianceMarginal, MaximumIsTheBruteForceIntegralsMaximum) {
    const PreparedStudy study = PrepareStudy(Study(kBruteForceStudy, 2));
    const HierarchicalFit fit = FitHierarchicalModel(study, 2, HierarchyModel{}, {.points = 40, .jobs = 2});
    ASSERT_TRUE(fit.converged);
    ExpectWithin(-fit.negLogLik, -2217.226390470674L, 5e-9L, "log L at the maximum");
    EXPECT_FALSE(fit.tauMuAtFloor);
    EXPECT_FALSE(fit.tauSigmaAtFloor);
    ASSERT_TRUE(fit.rho.has_value());
    ExpectWithin(fit.conditions[0].beta.value, 1.208654596258114L, 1e-9L, "beta_1");
}

// The first participant of the brute-force study at the fixed point, with
// a rule of `points`.
struct FirstParticipant {
    PreparedStudy study = PrepareStudy(Study(kBruteForceStudy, 2));
    FixedPoint point;
    QuadratureRule rule;
    ParticipantMarginal marginal;
    explicit FirstParticipant(int points)
        : rule(NormalGaussHermite(points)), marginal(point.layout, study.rows[0], rule) {}
};

// The exact gradient, grid movement included, against central differences
// of the value: with three points and with one, where the grid's movement
// is the whole of the Laplace approximation's dependence on its scale.
class MarginalGradient : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MarginalGradient, IsTheDerivativeOfTheValue) {
    const FirstParticipant first(GetParam().points);
    const FixedPoint& point = first.point;
    const ParticipantMarginal& marginal = first.marginal;
    const RandomEffects start{0.0L, 0.0L};
    const DenseVector gradient = marginal.ValueAndGradient(point.psi, start).gradient;
    constexpr Real kStep = 1e-5L;
    for (std::size_t k = 0; k < point.psi.size(); ++k) {
        DenseVector shifted = point.psi;
        shifted[k] += kStep;
        const Real up = marginal.Value(shifted, start).logLik;
        shifted[k] -= 2.0L * kStep;
        const Real down = marginal.Value(shifted, start).logLik;
        ExpectWithin(gradient[k], (up - down) / (2.0L * kStep), 1e-7L, "derivative");
    }
}

INSTANTIATE_TEST_SUITE_P(Points, MarginalGradient,
                         ::testing::Values(RuleCase{{"Laplace"}, 1}, RuleCase{{"three"}, 3}, RuleCase{{"nine"}, 9}),
                         test::CaseName());

// The unequal-variance analysis's profile intervals of parameters that are
// no coordinate of the fit's layout: β_2 (the second condition made the
// reference), γ_1, τ_σ and ρ (the factor's second row made polar, ρ =
// cos ω; its lower end is -1, where the deviance is still within the
// bound). The maximum re-expressed in each layout has the fit's
// log-likelihood, and at each end the deviance found again with the
// parameter held is the χ²(1) point.
struct ReexpressedCase : test::NamedCase {
    int reference;
    bool polar;
    int (ModelLayout::*slot)() const;
    std::function<std::optional<HierarchyInterval>(const HierarchyAnalysis&)> interval;
    std::function<Real(Real)> held;  // the held parameter's value at an end
    std::optional<Real> rangeEnd;     // of the held parameter, where an end may stop within the bound
};
class ReexpressedProfile : public ::testing::TestWithParam<ReexpressedCase> {};

const HierarchyAnalysis& UnequalVarianceAnalysis() {
    static const HierarchyAnalysis analysis =
        AnalyseHierarchy(Study(kBruteForceStudy, 2), BinormalVariant::Unequal, {.points = 5, .jobs = 2});
    return analysis;
}

TEST_P(ReexpressedProfile, EndsAreWhereTheDevianceIsTheBound) {
    const ReexpressedCase& c = GetParam();
    const HierarchyAnalysis& analysis = UnequalVarianceAnalysis();
    ASSERT_TRUE(analysis.fit.converged);
    const PreparedStudy study = PrepareStudy(Study(kBruteForceStudy, 2));
    const HierarchyProblem fitted(study, HierarchyModel{}, 2, 5, 1);
    HierarchyModel model;
    model.reference = c.reference;
    model.polarFactor = c.polar;
    const HierarchyProblem problem(study, model, 2, 5, 1);
    SearchPoint maximum = problem.Reexpress(analysis.fit.end.point, fitted.layout());
    ExpectWithin(problem.search().LogLik(maximum), -analysis.fit.negLogLik, 1e-9L, "log L re-expressed");
    const std::optional<HierarchyInterval> interval = c.interval(analysis);
    ASSERT_TRUE(interval && interval->lower && interval->upper);
    const int k = (problem.layout().*c.slot)();
    std::vector<bool> held = FitHeld(problem.layout(), analysis.fit);
    held[k] = true;
    for (const Real end : {*interval->lower, *interval->upper}) {
        SearchPoint start = maximum;
        start.population[k] = c.held(end);
        const SearchEnd profile = problem.search().Maximise(start, held, nullptr, false);
        ASSERT_TRUE(profile.converged);
        const Real deviance = 2.0L * (-analysis.fit.negLogLik - profile.point.logLik);
        if (c.rangeEnd && start.population[k] == *c.rangeEnd) {
            EXPECT_LE(deviance, kDevianceBound);
        } else {
            ExpectWithin(deviance, kDevianceBound, 1e-6L, "deviance at an end");
        }
    }
}

Real Same(Real value) { return value; }

INSTANTIATE_TEST_SUITE_P(
    Parameters, ReexpressedProfile,
    ::testing::Values(
        ReexpressedCase{{"beta2"}, 1, false, &ModelLayout::beta,
                        [](const HierarchyAnalysis& a) { return std::optional(a.muIntervals[1]); }, Same, std::nullopt},
        ReexpressedCase{{"gamma1"}, 0, false, &ModelLayout::gamma,
                        [](const HierarchyAnalysis& a) { return std::optional(a.sigmaIntervals[0]); }, Same, std::nullopt},
        ReexpressedCase{{"tauSigma"}, 0, true, &ModelLayout::l21,
                        [](const HierarchyAnalysis& a) { return std::optional(a.tauSigmaInterval); }, Same, 0.0L},
        ReexpressedCase{{"rho"}, 0, true, &ModelLayout::l22,
                        [](const HierarchyAnalysis& a) { return a.rhoInterval; },
                        [](Real rho) { return std::acos(rho); }, std::numbers::pi_v<Real>}),
    test::CaseName());

// Minus the Hessian of one participant's marginal in ψ, by central
// differences of its exact gradient (error near 1e-10).
DenseMatrix DifferencedNewtonMatrix(const ParticipantMarginal& marginal, const DenseVector& psi,
                                    const RandomEffects& start) {
    constexpr Real kStep = 1e-5L;
    const std::size_t n = psi.size();
    DenseMatrix matrix(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        DenseVector shifted = psi;
        shifted[k] += kStep;
        const DenseVector up = marginal.ValueAndGradient(shifted, start).gradient;
        shifted[k] -= 2.0L * kStep;
        const DenseVector down = marginal.ValueAndGradient(shifted, start).gradient;
        for (std::size_t i = 0; i < n; ++i) matrix(i, k) = -(up[i] - down[i]) / (2.0L * kStep);
    }
    return matrix;
}

// The analytic Newton matrix holds the grid where it is: it leaves out
// only the grid's second-order movement, which shrinks with the
// quadrature's error (below 1e-4 of the largest element at 15 points and
// 1e-8 at 40, above 1e-5 and 1e-9).
struct NewtonCase : test::NamedCase {
    int points;
    Real tolerance;  // relative to the largest element
};
class AnalyticNewtonMatrix : public ::testing::TestWithParam<NewtonCase> {};

TEST_P(AnalyticNewtonMatrix, IsTheHessianOfTheHeldGrid) {
    const FirstParticipant first(GetParam().points);
    const FixedPoint& point = first.point;
    const ParticipantMarginal& marginal = first.marginal;
    const RandomEffects start{0.0L, 0.0L};
    const MarginalNewton analytic = marginal.ValueGradientAndNewton(point.psi, start);
    const quillon::MarginalGradient exact = marginal.ValueAndGradient(point.psi, start);
    EXPECT_EQ(analytic.value.logLik, exact.logLik);
    EXPECT_EQ(analytic.value.gradient, exact.gradient);
    const DenseMatrix differenced = DifferencedNewtonMatrix(marginal, point.psi, start);
    Real largest = 0.0L;
    for (std::size_t i = 0; i < point.psi.size(); ++i) largest = std::max(largest, std::fabs(differenced(i, i)));
    for (std::size_t i = 0; i < point.psi.size(); ++i) {
        for (std::size_t k = 0; k < point.psi.size(); ++k) {
            ExpectWithin(analytic.matrix(i, k), differenced(i, k), GetParam().tolerance * largest, "matrix element");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Points, AnalyticNewtonMatrix,
                         ::testing::Values(NewtonCase{{"fifteen"}, 15, 1e-4L}, NewtonCase{{"forty"}, 40, 1e-8L}),
                         test::CaseName());

// The covariance of the population parameters is the inverse of the exact
// observed information with the criteria profiled out, though the search
// differences only the population parameters' columns on top of the
// analytic matrix: against every column differenced centrally, with one
// point (the determinant's curvature missing from the analytic matrix)
// and five (the grid's movement largest), to the forward differences'
// error (up to 1.2e-7 of the standard errors' product).
class FitCovariance : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FitCovariance, IsTheInverseOfTheExactInformation) {
    const PreparedStudy study = PrepareStudy(Study(kBruteForceStudy, 2));
    const int points = GetParam().points;
    const HierarchicalFit fit = FitHierarchicalModel(study, 2, HierarchyModel{}, {.points = points, .jobs = 1});
    ASSERT_TRUE(fit.converged);
    ASSERT_TRUE(fit.end.covariance.has_value());
    const ModelLayout layout(HierarchyModel{}, 2);
    const QuadratureRule rule = NormalGaussHermite(points);
    const std::size_t p = layout.size();
    DenseMatrix schur(p, p);
    for (std::size_t j = 0; j < study.rows.size(); ++j) {
        const ParticipantMarginal marginal(layout, study.rows[j], rule);
        DenseVector psi = fit.end.point.population;
        psi.insert(psi.end(), fit.end.point.criteria[j].begin(), fit.end.point.criteria[j].end());
        const DenseMatrix full = DifferencedNewtonMatrix(marginal, psi, fit.end.point.modes[j]);
        const std::size_t n = psi.size() - p;
        DenseMatrix criteria(n, n);
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t c = 0; c < n; ++c) criteria(r, c) = full(p + r, p + c);
        }
        const std::optional<DenseMatrix> factor = CholeskyFactor(criteria);
        ASSERT_TRUE(factor.has_value());
        for (std::size_t c = 0; c < p; ++c) {
            DenseVector column(n);
            for (std::size_t r = 0; r < n; ++r) column[r] = full(p + r, c);
            const DenseVector eliminated = CholeskySolve(*factor, column);
            for (std::size_t r = 0; r < p; ++r) {
                Real sum = full(r, c);
                for (std::size_t k = 0; k < n; ++k) sum -= full(r, p + k) * eliminated[k];
                schur(r, c) += sum;
            }
        }
    }
    const std::optional<DenseMatrix> factor = CholeskyFactor(schur);
    ASSERT_TRUE(factor.has_value());
    const DenseMatrix covariance = CholeskyInverse(*factor);
    for (std::size_t i = 0; i < p; ++i) {
        for (std::size_t k = 0; k < p; ++k) {
            const Real scale = std::sqrt(covariance(i, i) * covariance(k, k));
            ExpectWithin((*fit.end.covariance)(i, k), covariance(i, k), 5e-7L * scale, "covariance");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Points, FitCovariance,
                         ::testing::Values(RuleCase{{"Laplace"}, 1}, RuleCase{{"five"}, 5}), test::CaseName());

// Participants whose tables are the same: the random effects' SDs have
// their maximum on the floor 0, and there the model is the joint fit of the
// stacked tables, every copy of a condition sharing mu_s (and sigma_s):
// each condition's own fit, with −log L the participants' number times
// the separate model's of one participant.
class IdenticalParticipants : public ::testing::TestWithParam<BinormalVariant> {};

TEST_P(IdenticalParticipants, FitTheStackedTablesWithTheSpreadsOnTheirFloor) {
    const BinormalVariant variant = GetParam();
    const std::vector<std::array<int, 4>> easy{{26, 74, 66, 34}, {38, 62, 84, 16}, {57, 43, 94, 6}};
    const std::vector<std::array<int, 4>> hard{{12, 88, 43, 57}, {30, 70, 60, 40}, {50, 50, 81, 19}};
    constexpr int kParticipants = 4;
    std::vector<CountLine> lines;
    std::vector<StudyTable> tables;
    for (int c = 0; c < 2; ++c) {
        CountTable counts;
        for (const auto& row : c == 0 ? easy : hard) {
            counts.push_back({std::to_string(row[0]), std::to_string(row[1]), std::to_string(row[2]),
                              std::to_string(row[3])});
            for (int j = 0; j < kParticipants; ++j) lines.push_back({j, c, row[0], row[1], row[2], row[3]});
        }
        tables.push_back({"c" + std::to_string(c + 1), counts});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const CountLine& a, const CountLine& b) { return a[0] < b[0]; });
    const StudyComparison joint = CompareConditions(tables, CompareSettings{});
    const JointModelFit& separate = variant == BinormalVariant::Equal ? joint.equal.separate : joint.unequal.separate;

    HierarchyModel model;
    model.variance = variant;
    const HierarchicalFit fit = FitHierarchicalModel(PrepareStudy(Study(lines, 2)), 2, model, {.points = 9, .jobs = 2});
    ASSERT_TRUE(fit.converged);
    EXPECT_TRUE(fit.tauMuAtFloor);
    EXPECT_EQ(fit.tauMu.value, 0.0L);
    if (variant == BinormalVariant::Unequal) {
        EXPECT_TRUE(fit.tauSigmaAtFloor);
        EXPECT_FALSE(fit.rho.has_value());
    }
    constexpr Real kTolerance = 1e-9L;
    ExpectWithin(fit.negLogLik, kParticipants * *separate.negLogLik, kTolerance * fit.negLogLik, "-log L");
    for (int c = 0; c < 2; ++c) {
        ExpectWithin(Beta(fit, c), separate.estimates[c].muS, kTolerance, "mu_s");
        ExpectWithin(fit.conditions[c].sigmaS.value, separate.estimates[c].sigmaS, kTolerance, "sigma_s");
        ExpectWithin(fit.conditions[c].dA.value, separate.estimates[c].dA, kTolerance, "d_a");
        ExpectWithin(fit.conditions[c].az.value, separate.estimates[c].az, kTolerance, "Az");
    }
    for (const ParticipantEffects& p : fit.participants) {
        EXPECT_EQ(p.u, 0.0L);
        EXPECT_EQ(p.v, 0.0L);
    }
}

INSTANTIATE_TEST_SUITE_P(Variance, IdenticalParticipants,
                         ::testing::Values(BinormalVariant::Equal, BinormalVariant::Unequal),
                         [](const ::testing::TestParamInfo<BinormalVariant>& info) {
                             return std::string(VarianceKey(info.param));
                         });

}  // namespace
}  // namespace quillon
