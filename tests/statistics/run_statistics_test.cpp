/*
 * Checks the step after the two minimisations of a run: each model's point is polished, then both
 * results are assessed together for the likelihood-ratio test and the warnings. Most tests go
 * through RunFrom, which polishes both models before the assessment that needs both results; one
 * calls PolishFit alone. Parameter vectors are read from index 1, and the unequal-variance vector
 * has one more entry than the equal-variance one.
 */
#include "analysis/statistics/run_statistics.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/reference_tables.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using test::TableOf;
using test::VectorOf;

struct PolishedRun {
    RealVector equalX, unequalX;
    PolishResult equal, unequal;
    RunStatistics statistics;
};

// What the analysis run does after its two minimisations, from points
// short of the maxima.
PolishedRun RunFrom(const FitData& data, const RealVector& equalStart, const RealVector& unequalStart) {
    // PolishFit writes into the vector it is given, so the run holds its own copies and the
    // caller's starts stay available for comparison.
    PolishedRun run{equalStart, unequalStart, {}, {}, {}};
    run.equal = PolishFit(data, BinormalVariant::Equal, run.equalX);
    run.unequal = PolishFit(data, BinormalVariant::Unequal, run.unequalX);
    run.statistics = AssessRun(data, run.equal, run.unequal);
    return run;
}

TEST(RunStatistics, UnequalVarianceClearlyBetter) {
    // reference_values.py, "wide signal": G² = 2·(614.5957700257787 -
    // 604.1641956845163) = 20.863148682524903, P(χ²(1) >= G²) = 4.9329e-6.
    const FitData data = test::WideSignalTable();
    const PolishedRun run = RunFrom(data, test::ShortOf(test::WideEqualMaximum(), 4),
                                    test::ShortOf(test::WideUnequalMaximum(), 5));
    // An assertion, not an expectation: the lines below dereference the optional.
    ASSERT_TRUE(run.statistics.lrTest.has_value());
    EXPECT_NEAR(run.statistics.lrTest->g2, 20.86314868252490322747L, 1e-10L);
    EXPECT_EQ(run.statistics.lrTest->df, 1);
    // The tolerances fit together: near G² = 20.86 the χ²(1) density is about 2.6e-6, so an error
    // of 1e-10 in G² moves p by only about 2.6e-16.
    EXPECT_NEAR(run.statistics.lrTest->p, 4.93294252103792376121e-6L, 1e-15L);
    EXPECT_TRUE(run.statistics.warnings.empty());
    EXPECT_TRUE(run.statistics.equal.polish.polished());
    EXPECT_NEAR(run.statistics.unequal.statistics.sigmaS.value, 2.010477864772774116541L, 1e-12L);
}

TEST(RunStatistics, UnequalVarianceNoBetter) {
    // The symmetric table's unequal maximum has sigma_s = 1: both models
    // reach the same objective (reference_values.py: the difference is 2e-38),
    // so G² = 0 and p = 1.
    const FitData data = test::SymmetricTable();
    const PolishedRun run = RunFrom(data, test::ShortOf(test::SymmetricEqualMaximum(), 4),
                                    test::ShortOf(test::SymmetricUnequalMaximum(), 5));
    ASSERT_TRUE(run.statistics.lrTest.has_value());
    EXPECT_LT(run.statistics.lrTest->g2, 1e-12L);
    // Near zero p falls as 1 - sqrt(2·G²/π), so a G² of 1e-12 already takes about 8e-7 off p;
    // hence the wide tolerance.
    EXPECT_NEAR(run.statistics.lrTest->p, 1, 1e-6L);
}

TEST(RunStatistics, PolishFitLeavesThePolishedPointInTheVector) {
    const FitData data = test::WideSignalTable();
    RealVector x = test::ShortOf(test::WideEqualMaximum(), 4);
    const PolishResult r = PolishFit(data, BinormalVariant::Equal, x);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(x[j], r.x[j]);
        EXPECT_NEAR(x[j], test::WideEqualMaximum()[j], 1e-12L);
    }
}

TEST(RunStatistics, OneRowTableSaysWhyTheTestIsMissing) {
    // One row gives two free proportions, enough for two parameters but not three. The
    // equal-variance maximum is exact: 0.8416 = z(0.8), and 0.8416 + z(0.6) = 0.8416 + 0.2533 =
    // 1.0949.
    const FitData data = TableOf({{20, 80, 60, 40}});
    const RealVector unequalStart = VectorOf({1.0953L, 1.0002L, 0.8416L});
    const PolishedRun run = RunFrom(data, VectorOf({1.0949L, 0.8416L}), unequalStart);
    EXPECT_TRUE(run.equal.polished());
    EXPECT_FALSE(run.unequal.polished());
    // A polish that fails must leave the start untouched, hence exact equality.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(run.unequalX[j], unequalStart[j]);
    EXPECT_FALSE(run.statistics.lrTest.has_value());
    ASSERT_EQ(run.statistics.warnings.size(), 2u);
    EXPECT_EQ(run.statistics.warnings[0], "Unequal variance: " + English(PolishMessage(PolishOutcome::NotIdentifiable)));
    EXPECT_EQ(run.statistics.warnings[1],
              "The likelihood-ratio test needs the maximum of both models: it is not computed.");
}

TEST(RunStatistics, ZeroCellWarningsNameTheModel) {
    // Row 3 has no yes answers to Noise or Signal, so raising its criterion keeps improving the
    // likelihood; both starts already put it far out, at 9.5.
    const FitData data = TableOf({{10, 90, 40, 60}, {30, 70, 70, 30}, {0, 100, 0, 100}});
    const PolishedRun run = RunFrom(
        data, VectorOf({1.04L, 1.29L, 0.52L, 9.5L}), VectorOf({1.04L, test::TOf(1.0L), 1.29L, 0.52L, 9.5L}));
    // Further warnings may follow; only the first two, equal variance before unequal, are fixed.
    ASSERT_GE(run.statistics.warnings.size(), 2u);
    EXPECT_EQ(run.statistics.warnings[0],
              "Equal variance: Lambda[3] runs off without bound (zero cells): its standard error is not estimable.");
    EXPECT_EQ(run.statistics.warnings[1],
              "Unequal variance: Lambda[3] runs off without bound (zero cells): its standard error is not "
              "estimable.");
}

}  // namespace
}  // namespace quillon
