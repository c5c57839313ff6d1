#include "analysis/maximum/newton_polish.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "analysis/likelihood/yes_no_objective.h"
#include "tests/support/reference_tables.h"

namespace quillon {
namespace {

using test::TableOf;
using test::VectorOf;

// The maximum "to about 1e-12": every parameter within 1e-12 of the
// reference maximum, which reference_values.py found to 40 digits.
constexpr Real kMaximumTolerance = 1e-12L;

struct ShortCase {
    const char* name;
    FitData data;
    BinormalVariant variant;
    RealVector maximum;
};

std::vector<ShortCase> ShortCases() {
    return {
        {"symmetric, equal", test::SymmetricTable(), BinormalVariant::Equal, test::SymmetricEqualMaximum()},
        {"symmetric, unequal", test::SymmetricTable(), BinormalVariant::Unequal, test::SymmetricUnequalMaximum()},
        {"wide signal, equal", test::WideSignalTable(), BinormalVariant::Equal, test::WideEqualMaximum()},
        {"wide signal, unequal", test::WideSignalTable(), BinormalVariant::Unequal, test::WideUnequalMaximum()},
    };
}

// sigma_s in place of t, for comparing points.
Real Natural(const YesNoObjective& objective, const RealVector& x, int j) {
    return objective.sigmaFree() && j == 2 ? objective.sigmaS(x) : x[j];
}

TEST(NewtonPolish, CarriesAPointShortOfTheMaximumToIt) {
    for (const ShortCase& c : ShortCases()) {
        const YesNoObjective objective(c.data, c.variant);
        const int n = objective.parameterCount();
        const RealVector start = test::ShortOf(c.maximum, n);
        const PolishResult r = PolishMaximum(objective, start);
        ASSERT_EQ(r.outcome, PolishOutcome::Converged) << c.name;
        EXPECT_TRUE(r.polished());
        EXPECT_GT(r.gradientBefore, 1e-2L) << c.name;
        EXPECT_LT(r.gradientAfter, 1e-14L) << c.name;
        EXPECT_GT(r.steps, 0) << c.name;
        EXPECT_LT(r.value, objective.value(start)) << c.name;
        EXPECT_EQ(r.value, objective.value(r.x)) << c.name;
        for (int j = 1; j <= n; ++j) {
            EXPECT_NEAR(Natural(objective, r.x, j), Natural(objective, c.maximum, j), kMaximumTolerance)
                << c.name << ", parameter " << j;
        }
    }
}

// Different seeds leave the minimiser at slightly different points; the
// polish ends every one of them on the same bits.
TEST(NewtonPolish, EndsOnTheSameBitsWhereverTheMinimiserStopped) {
    for (const ShortCase& c : ShortCases()) {
        const YesNoObjective objective(c.data, c.variant);
        const int n = objective.parameterCount();
        const RealVector one = PolishMaximum(objective, test::ShortOf(c.maximum, n, 1e-3L)).x;
        const RealVector other = PolishMaximum(objective, test::ShortOf(c.maximum, n, -2e-5L)).x;
        for (int j = 1; j <= n; ++j) {
            EXPECT_EQ(one[j], other[j]) << c.name << ", " << j;
        }
    }
}

void ExpectSkipped(const PolishResult& r, const BinormalObjective& objective, const RealVector& start,
                   PolishOutcome outcome, const std::string& sentence) {
    EXPECT_EQ(r.outcome, outcome);
    EXPECT_FALSE(r.polished());
    for (int j = 1; j <= objective.parameterCount(); ++j) EXPECT_EQ(r.x[j], start[j]) << j;
    EXPECT_EQ(r.value, objective.value(start));
    EXPECT_NE(English(PolishMessage(r.outcome)).find(sentence), std::string::npos) << English(PolishMessage(r.outcome));
}

TEST(NewtonPolish, SkipsTheOneRowRidge) {
    // Three parameters for two rates: every sigma_s fits the row exactly.
    const FitData data = TableOf({{20, 80, 60, 40}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const RealVector start = VectorOf({1.0953L, 1.0002L, 0.8416L});
    ExpectSkipped(PolishMaximum(objective, start), objective, start, PolishOutcome::NotIdentifiable,
                  "not identifiable");
}

TEST(NewtonPolish, SkipsTheRidgeOfTwoIdenticalRows) {
    // Both rows fitted exactly wherever lambda = Φ⁻¹(0.8) and
    // (lambda - mu_s)/sigma_s = Φ⁻¹(0.4); here sigma_s = 0.5 on that ridge:
    // Φ⁻¹(0.8) = 0.841621233572914, Φ⁻¹(0.4) = -0.253347103135800 (tables of Φ).
    const FitData data = TableOf({{20, 80, 60, 40}, {20, 80, 60, 40}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const Real lambda = 0.8416212335729142051787L;
    const RealVector start = VectorOf({lambda + 0.5L * 0.2533471031357997987982L, test::TOf(0.5L), lambda, lambda});
    ExpectSkipped(PolishMaximum(objective, start), objective, start, PolishOutcome::NotIdentifiable,
                  "not identifiable");
}

TEST(NewtonPolish, FindsNoMaximumWhereSigmaGrowsWithoutBound) {
    // The false-alarm rate rises from 0.1 to 0.6 while the hit rate falls
    // from 0.6 to 0.5: the best line is flat, slope 1/sigma_s -> 0, and the
    // likelihood rises all the way along the valley sigma_s -> infinity.
    const FitData data = TableOf({{10, 90, 60, 40}, {60, 40, 50, 50}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    for (Real sigma : {3.0L, 30.0L}) {
        const RealVector start =
            test::BestCriteriaAndMeanFor(objective, VectorOf({0.3L * sigma, test::TOf(sigma), 1.28L, -0.25L}));
        ExpectSkipped(PolishMaximum(objective, start), objective, start, PolishOutcome::NoMaximum,
                      "no maximum (sigma_s grows without bound)");
    }
}

TEST(NewtonPolish, StopsSigmaAtItsFloorWhereTheMaximumLiesThere) {
    // Both false-alarm rates 0.2, hit rates 0.3 and 0.8: the line wants to be
    // vertical, sigma_s -> 0, and sigma_s's floor 0.001 holds it.
    const FitData data = TableOf({{20, 80, 30, 70}, {20, 80, 80, 20}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    for (Real t : {0.03L, 1e-3L}) {
        const RealVector start = test::BestCriteriaAndMeanFor(objective, VectorOf({0.84L, t, 0.84L, 0.84L}));
        const PolishResult r = PolishMaximum(objective, start);
        ASSERT_EQ(r.outcome, PolishOutcome::Converged) << t;
        EXPECT_TRUE(objective.sigmaAtFloor(r.x)) << t;
        EXPECT_LT(r.value, objective.value(start)) << t;
        // On the floor the objective still falls as sigma_s falls (a maximum
        // on the edge); the other parameters are at rest.
        const auto e = objective.expand(r.x);
        EXPECT_GT(e->gradient[2], 0) << t;
        for (int j : {1, 3, 4}) EXPECT_LT(std::fabs(e->gradient[j]), 1e-9L * e->gradientScale[j]) << t << ", " << j;
    }
}

TEST(NewtonPolish, SkipsAPointWithoutDerivatives) {
    // Φ(-160) is exactly 0, and 80 NO answers on Noise trials fall there.
    const FitData data = TableOf({{20, 80, 60, 40}});
    const YesNoObjective objective(data, BinormalVariant::Equal);
    const RealVector start = VectorOf({1, -160});
    ExpectSkipped(PolishMaximum(objective, start), objective, start, PolishOutcome::NotDifferentiable,
                  "fitted probability is 0");
}

TEST(NewtonPolish, LeavesUnboundedCriteriaWhereTheMinimiserLeftThem) {
    // Row 3 has no YES answers, so its criterion runs off to +infinity; at
    // 9.5 its terms are 0 to the last bit and the others are those of the
    // first two rows alone (reference_values.py, "zero cells, first two rows").
    const FitData data = TableOf({{10, 90, 40, 60}, {30, 70, 70, 30}, {0, 100, 0, 100}});
    const YesNoObjective objective(data, BinormalVariant::Equal);
    const RealVector maximum =
        VectorOf({1.039872440923065731683L, 1.289085956018819662018L, 0.5199362204615328658413L, 9.5L});
    RealVector start = test::ShortOf(maximum, 3);
    const PolishResult r = PolishMaximum(objective, start);
    ASSERT_EQ(r.outcome, PolishOutcome::Converged);
    EXPECT_EQ(r.x[4], 9.5L);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(r.x[j], maximum[j], kMaximumTolerance) << j;
}

}  // namespace
}  // namespace quillon
