// The run's estimates are the maximum of the likelihood, not wherever the
// minimiser stopped: polished, the same for every seed, and assessed.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/run/analysis_run.h"
#include "count_tables.h"
#include "tests/support/named_case.h"
#include "tests/support/reference_tables.h"

namespace quillon {
namespace {

using testing::TableOf;

// The polish's own test of the maximum: every gradient component within
// about a thousand units of the last place of the terms that make it up.
constexpr Real kGradientRounding = 1024.0L * LDBL_EPSILON;

// Each fit gets its own seed, so a test can repeat a run exactly or vary the starting randomness
// alone. Everything else keeps the defaults of RunSettings.
RunSettings SeededWith(std::uint64_t equalSeed, std::uint64_t unequalSeed) {
    RunSettings settings;
    settings.equal.seed = equalSeed;
    settings.unequal.seed = unequalSeed;
    return settings;
}

// The counts of tests/support/reference_tables.h's WideSignalTable (drawn from
// mu_s = 2, sigma_s = 2), whose maxima reference_values.py computed.
CountTable WideSignalCounts() { return TableOf({{138, 62, 179, 21}, {62, 138, 155, 45}, {13, 187, 120, 80}}); }

// Evaluates the likelihood afresh at fit.x, so the check doesn't lean on the gradients the polish
// recorded about itself. The ASSERT ends only this helper; the calling test goes on.
void ExpectAtGradientRounding(const FitData& data, BinormalVariant variant, const FitOutcome& fit) {
    const std::optional<Expansion> e = YesNoObjective(data, variant).expand(fit.x);
    ASSERT_TRUE(e);
    for (int j = 1; j <= fit.n; ++j) {
        // The bound is purely relative to the size of the terms summed in that component. There is
        // no absolute allowance, so a component whose scale is zero must have a gradient of
        // exactly zero.
        EXPECT_LE(std::fabs(e->gradient[j]), kGradientRounding * e->gradientScale[j]) << "component " << j;
    }
}

TEST(PolishedRun, ReachesTheReferenceMaximaWithTheGradientAtRounding) {
    const RunResult r = RunAnalysis(WideSignalCounts(), SeededWith(3, 4));
    // The message is read only when the assertion fails, which is when an error exists to be
    // dereferenced.
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_TRUE(r.equal && r.unequal);
    EXPECT_TRUE(r.equal->polished());
    EXPECT_TRUE(r.unequal->polished());
    EXPECT_TRUE(r.warnings.empty());
    const RealVector equalMaximum = test::WideEqualMaximum();
    const RealVector unequalMaximum = test::WideUnequalMaximum();
    // Parameter vectors count from 1, so the loop runs to n inclusive.
    for (int j = 1; j <= r.equal->n; ++j) EXPECT_NEAR(r.equal->x[j], equalMaximum[j], 1e-13L) << j;
    for (int j = 1; j <= r.unequal->n; ++j) EXPECT_NEAR(r.unequal->x[j], unequalMaximum[j], 1e-13L) << j;
    EXPECT_NEAR(r.unequal->sigmaS, 2.010477864772774116541L, 1e-13L);
    ExpectAtGradientRounding(r.data, BinormalVariant::Equal, *r.equal);
    ExpectAtGradientRounding(r.data, BinormalVariant::Unequal, *r.unequal);
    // The minimiser alone had stopped short of the maximum.
    EXPECT_GT(r.unequal->polish.gradientBefore, r.unequal->polish.gradientAfter);
}

TEST(PolishedRun, EstimatesLineAndReportAreThePolishedPoints) {
    const RunResult r = RunAnalysis(WideSignalCounts(), SeededWith(3, 4));
    ASSERT_TRUE(r.equal && r.unequal);
    for (const FitOutcome* fit : {&*r.equal, &*r.unequal}) {
        // Exact equality on purpose: the outcome must carry the polished numbers themselves, and a
        // value recomputed with different rounding would fail.
        for (int j = 1; j <= fit->n; ++j) EXPECT_EQ(fit->x[j], fit->polish.x[j]);
        EXPECT_EQ(fit->negLogLik, fit->polish.value);
    }
    EXPECT_EQ(r.equal->muS, r.equal->polish.x[1]);
    // Pins the parameter layout. The equal-variance vector holds lambda[i] at x[i + 2], so
    // lambda[2] is x[4]; the unequal-variance vector has sigma_s at x[2], which moves lambda[i] to
    // x[i + 3] and lambda[0] to x[3].
    EXPECT_EQ(r.equal->lambda[2], r.equal->polish.x[4]);
    EXPECT_EQ(r.unequal->muS, r.unequal->polish.x[1]);
    EXPECT_EQ(r.unequal->lambda[0], r.unequal->polish.x[3]);
    // The line drawn last is the unequal-variance fit's, through its estimates.
    EXPECT_EQ(r.data.LineZf0, -r.unequal->polish.x[1]);
    ASSERT_TRUE(r.unequalReport);
    EXPECT_EQ(r.unequalReport->muLine, "mu_s    = 2.0204");
    // Four decimals, rounded: 2.010477... becomes 2.0105.
    EXPECT_EQ(r.unequalReport->sigmaLine, "sigma_s = 2.0105");
}

// The inherited name comes first in the braces and becomes the test's suffix, so it must be unique
// within the suite.
struct SeedCase : test::NamedCase {
    CountTable table;
};

class SeedIndependence : public ::testing::TestWithParam<SeedCase> {};

// Both runs use the same table and differ in the seeds of both fits, so a disagreement can come
// only from where the minimiser stopped.
TEST_P(SeedIndependence, OtherSeedsGiveTheSameEstimatesAndReports) {
    const RunResult a = RunAnalysis(GetParam().table, SeededWith(1, 2));
    const RunResult b = RunAnalysis(GetParam().table, SeededWith(77, 78));
    ASSERT_TRUE(a.equal && a.unequal && b.equal && b.unequal);
    for (const auto& [fitA, fitB] : {std::pair{&*a.equal, &*b.equal}, std::pair{&*a.unequal, &*b.unequal}}) {
        // Needed before comparing: an unpolished fit keeps the minimiser's own point, which may
        // depend on the seed. Tables without a unique maximum therefore don't belong in this
        // suite.
        ASSERT_TRUE(fitA->polished() && fitB->polished());
        for (int j = 1; j <= fitA->n; ++j) {
            // Absolute near zero and relative for large values: an estimate of 2 may differ by
            // 3e-12.
            EXPECT_NEAR(fitA->x[j], fitB->x[j], 1e-12L * (1.0L + std::fabs(fitA->x[j]))) << "component " << j;
        }
    }
    for (const auto& [reportA, reportB] :
         {std::pair{&*a.equalReport, &*b.equalReport}, std::pair{&*a.unequalReport, &*b.unequalReport}}) {
        EXPECT_EQ(reportA->muLine, reportB->muLine);
        EXPECT_EQ(reportA->sigmaLine, reportB->sigmaLine);
        EXPECT_EQ(reportA->criterionLines, reportB->criterionLines);
    }
}

// Each table has rows with different rates, which the unequal-variance model needs for a unique
// maximum. RatingTable(6) runs from {60, 10, 80, 5} to {45, 25, 70, 15}.
INSTANTIATE_TEST_SUITE_P(Tables, SeedIndependence,
                         ::testing::Values(SeedCase{"WideSignal", WideSignalCounts()},
                                           SeedCase{"SixRatings", testing::RatingTable(6)},
                                           SeedCase{"ThreeRows", TableOf({{20, 80, 60, 40},
                                                                          {40, 60, 75, 25},
                                                                          {70, 30, 90, 10}})}),
                         test::CaseName{});

TEST(PolishedRun, OneRowLeavesTheUnequalFitUnpolishedAndSaysWhy) {
    const RunResult r = RunAnalysis(TableOf({{20, 80, 60, 40}}), SeededWith(5, 6));
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_TRUE(r.equal && r.unequal);
    // The equal-variance model fits both rates exactly:
    // lambda = -Φ⁻¹(0.2) and mu_s = Φ⁻¹(0.6) - Φ⁻¹(0.2) (Φ⁻¹ from mpmath).
    EXPECT_TRUE(r.equal->polished());
    EXPECT_NEAR(r.equal->lambda[0], 0.8416212335729142051787L, 1e-14L);
    // The rates are 20/100 = 0.2 and 60/100 = 0.6, so mu_s is about 0.2533 + 0.8416 = 1.0950.
    EXPECT_NEAR(r.equal->muS, 0.2533471031357997987982L + 0.8416212335729142051787L, 1e-14L);
    // Three parameters for two rates: the minimiser's point stays.
    EXPECT_FALSE(r.unequal->polished());
    EXPECT_EQ(r.unequal->polish.outcome, PolishOutcome::NotIdentifiable);
    // Exactly one warning: the equal-variance fit adds none. The size is asserted first because
    // the next line indexes the list.
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(English(r.warnings[0]), "Unequal variance: " + English(PolishMessage(PolishOutcome::NotIdentifiable)));
    ASSERT_TRUE(r.statistics);
    // The likelihood-ratio test compares two maxima and is left out here, while the equal-variance
    // fit still gets its standard errors.
    EXPECT_FALSE(r.statistics->lrTest);
    EXPECT_TRUE(r.statistics->equal.statistics.muS.se.has_value());
}

TEST(PolishedRun, StatisticsAssessBothPolishedFits) {
    const RunResult r = RunAnalysis(WideSignalCounts(), SeededWith(3, 4));
    ASSERT_TRUE(r.statistics);
    const RunStatistics& s = *r.statistics;
    // reference_values.py, "wide signal": G² = 2·(614.5957700257787 - 604.1641956845163).
    ASSERT_TRUE(s.lrTest);
    // Twice the equal-variance minimum less the unequal-variance one; a swapped order would turn
    // the sign.
    EXPECT_NEAR(s.lrTest->g2, 20.86314868252490322747L, 1e-10L);
    EXPECT_EQ(s.equal.statistics.negLogLik, r.equal->negLogLik);
    EXPECT_EQ(s.unequal.statistics.muS.value, r.unequal->muS);
    EXPECT_EQ(s.unequal.statistics.lambda.size(), 3u);
    EXPECT_TRUE(s.warnings.empty());
}

// Row 19 is {6, 64, 44, 41}, so no cell is empty and the 18-row limit alone stops the
// unequal-variance fit. The finished equal-variance fit is kept, but statistics need both.
TEST(PolishedRun, NoStatisticsWhenAFitDidNotRun) {
    const RunResult r = RunAnalysis(testing::RatingTable(19), SeededWith(3, 4));
    ASSERT_TRUE(r.error);
    ASSERT_TRUE(r.equal);
    EXPECT_TRUE(r.equal->polished());
    EXPECT_FALSE(r.statistics);
}

}  // namespace
}  // namespace quillon
