/*
 * Checks the yes/no negative log-likelihood against independent sources: central differences of
 * the value for the gradient, central differences of the gradient for the Hessian, and direct tail
 * sums plus 40-digit references for the value itself. The two derivative tests share one list of
 * cases and build on each other, since the Hessian check takes the gradient as its yardstick. The
 * later tests cover points without derivatives, parameters that zero cells drive to infinity, and
 * the order of the fitted cells.
 */
#include "analysis/likelihood/yes_no_objective.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/likelihood.h"
#include "tests/support/reference_tables.h"

namespace quillon {
namespace {

using test::TableOf;
using test::VectorOf;

struct DerivativeCase {
    std::string name;
    FitData data;
    BinormalVariant variant;
    // Numbered from 1: mu_s, then t if the variant is Unequal (TOf turns a sigma_s into it), then
    // one criterion per table row.
    RealVector x;
};

std::vector<DerivativeCase> DerivativeCases() {
    const FitData wide = test::WideSignalTable();
    // The last case fits this table with small probabilities: Φ(-2.1), about 0.018, for YES on
    // Noise in row 1, and Φ((0.1 - 2.5)/1.4), about 0.043, for NO on Signal in row 2.
    const FitData tail = TableOf({{2, 98, 50, 50}, {45, 55, 97, 3}});
    return {
        {"equal, near the maximum", wide, BinormalVariant::Equal, VectorOf({1.2L, -0.3L, 0.5L, 1.1L})},
        {"equal, far from it", wide, BinormalVariant::Equal, VectorOf({0.2L, 1.5L, -0.7L, 2.0L})},
        {"unequal, near the maximum", wide, BinormalVariant::Unequal,
         VectorOf({2.0L, test::TOf(2.0L), -0.5L, 0.5L, 1.5L})},
        {"unequal, small sigma_s", wide, BinormalVariant::Unequal, VectorOf({0.9L, test::TOf(0.3L), -0.2L, 0.4L, 1.0L})},
        {"unequal, rates in the tails", tail, BinormalVariant::Unequal,
         VectorOf({2.5L, test::TOf(1.4L), 2.1L, 0.1L})},
    };
}

// Central differences with step h have error h²·F'''/6 (about 1e-8 here)
// plus rounding of F (about 1e-19·F/h, below 1e-11); 1e-6 of the sizes
// involved is well clear of both and far below any real mistake in a term.
constexpr Real kStep = 1e-4L;
constexpr Real kRelative = 1e-6L;

TEST(YesNoObjective, GradientMatchesCentralDifferencesOfTheObjective) {
    for (const DerivativeCase& c : DerivativeCases()) {
        const YesNoObjective objective(c.data, c.variant);
        const auto e = objective.expand(c.x);
        ASSERT_TRUE(e.has_value()) << c.name;
        for (int j = 1; j <= objective.parameterCount(); ++j) {
            const Real difference = (objective.value(test::Moved(objective, c.x, j, kStep)) -
                                     objective.value(test::Moved(objective, c.x, j, -kStep))) /
                                    (2 * kStep);
            // The tolerance follows gradientScale, not the gradient, which nearly vanishes close
            // to a maximum; the added 1 keeps it at 1e-6 even for a scale of 0.
            EXPECT_NEAR(e->gradient[j], difference, kRelative * (1 + e->gradientScale[j])) << c.name << ", " << j;
        }
    }
}

TEST(YesNoObjective, HessianMatchesCentralDifferencesOfTheGradient) {
    for (const DerivativeCase& c : DerivativeCases()) {
        const YesNoObjective objective(c.data, c.variant);
        const auto e = objective.expand(c.x);
        ASSERT_TRUE(e.has_value()) << c.name;
        const int n = objective.parameterCount();
        for (int j = 1; j <= n; ++j) {
            // Moving parameter j and differencing the whole gradient gives column j of the
            // Hessian, so two expansions serve every k.
            const auto up = objective.expand(test::Moved(objective, c.x, j, kStep));
            const auto down = objective.expand(test::Moved(objective, c.x, j, -kStep));
            for (int k = 1; k <= n; ++k) {
                const Real difference = (up->gradient[k] - down->gradient[k]) / (2 * kStep);
                EXPECT_NEAR(e->hessian[k][j], difference, kRelative * (1 + std::fabs(e->hessian[k][j])))
                    << c.name << ", " << k << "," << j;
                // Symmetry must hold bit for bit, not just to rounding.
                EXPECT_EQ(e->hessian[k][j], e->hessian[j][k]) << c.name;
            }
        }
    }
}

TEST(YesNoObjective, ValueTakesEachTailDirectly) {
    const FitData data = test::WideSignalTable();
    // Both variants read this one vector: 1.3 is the first criterion for Equal, which has four
    // parameters here, but t for Unequal, which has five.
    const RealVector x = VectorOf({2.0L, 1.3L, -0.5L, 0.5L, 1.5L});
    for (const BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
        const YesNoObjective objective(data, variant);
        EXPECT_EQ(objective.value(x), NegLogLikDirectTails(data, variant, x));
        EXPECT_EQ(objective.expand(x)->value, objective.value(x));
        // Near the middle the minimiser's objective differs only by rounding.
        const Real minimisers = variant == BinormalVariant::Equal ? NegLogLikEqual(data, x, 4) : NegLogLikUnequal(data, x, 5);
        EXPECT_NEAR(objective.value(x), minimisers, 1e-16L * minimisers);
    }
    // Far in the tails the minimiser's 1 - Φ and tail formula are off in the
    // fourth digit of a probability near 1e-12; the direct tails are exact
    // (mpmath, 40 digits).
    const FitData row = TableOf({{20, 80, 60, 40}});
    // At lambda = -7 the NO answers dominate: 80 of them at Φ(-7) give about 2191 and 40 at Φ(-8)
    // about 1401, together 3591. At 7.5 the YES answers do, through Φ(-7.5) and Φ(-6.5).
    const struct {
        Real lambda;
        Real negLogLik;
    } far[] = {{-7.0L, 3591.28208630149364880721621568L}, {7.5L, 2057.80678776911929105570813699L}};
    for (const auto& c : far) {
        const RealVector at = VectorOf({1.0L, c.lambda});
        const Real direct = YesNoObjective(row, BinormalVariant::Equal).value(at);
        EXPECT_NEAR(direct, c.negLogLik, 1e-15L * c.negLogLik) << c.lambda;
        // Confirms that these points really separate the two formulas; it would fail if
        // NegLogLikEqual took its tails directly too.
        EXPECT_GT(std::fabs(NegLogLikEqual(row, at, 2) - c.negLogLik), 1e-6L) << c.lambda;
    }
}

TEST(YesNoObjective, NoDerivativesWhereAPositiveCountHasProbabilityZero) {
    // Φ(-160) underflows to exactly 0 even taken directly (the smallest reals
    // are near Φ(-150)).
    const FitData data = TableOf({{20, 80, 60, 40}});
    EXPECT_FALSE(YesNoObjective(data, BinormalVariant::Equal).expand(VectorOf({1, -160})).has_value());
    // With no NO answers on Noise trials that probability carries no count.
    const FitData noNo = TableOf({{20, 0, 60, 40}});
    // With mu_s = -161 the Signal cells sit at z = 1, with probabilities near 0.84 and 0.16, so
    // the Noise NO cell is the one zero and its count is 0.
    EXPECT_TRUE(YesNoObjective(noNo, BinormalVariant::Equal).expand(VectorOf({-161, -160})).has_value());
}

TEST(YesNoObjective, NamesTheParametersThatZeroCellsSendToInfinity) {
    struct Case {
        const char* name;
        FitData data;
        BinormalVariant variant;
        std::vector<int> unbounded;
    };
    // Parameter numbers depend on the variant: the criterion of row 2 is 3 for Equal but 4 for
    // Unequal. A criterion stays finite while its row has both YES and NO answers, as in the
    // second case, where 40 YES answers on Signal trials hold it back.
    const Case cases[] = {
        {"no zero cells", test::WideSignalTable(), BinormalVariant::Unequal, {}},
        {"one zero cell leaves the criterion finite", TableOf({{0, 100, 40, 60}, {30, 70, 70, 30}}),
         BinormalVariant::Equal, {}},
        {"a row without YES answers", TableOf({{10, 90, 40, 60}, {0, 100, 0, 100}}), BinormalVariant::Equal, {3}},
        {"a row without NO answers", TableOf({{10, 90, 40, 60}, {30, 0, 70, 0}}), BinormalVariant::Unequal, {4}},
        {"every Signal answer YES", TableOf({{10, 90, 40, 0}, {30, 70, 70, 0}}), BinormalVariant::Unequal, {1, 2}},
        {"every Noise answer NO", TableOf({{0, 90, 40, 60}, {0, 70, 70, 30}}), BinormalVariant::Equal, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YesNoObjective(c.data, c.variant).unboundedParameters(), c.unbounded) << c.name;
    }
}

TEST(YesNoObjective, CellGroupsAreNoiseThenSignalWithNoBeforeYes) {
    const FitData data = TableOf({{20, 80, 60, 40}});
    const auto groups = YesNoObjective(data, BinormalVariant::Equal).cellGroups(VectorOf({1, 0}));
    ASSERT_EQ(groups.size(), 2u);
    // Table rows list YES before NO, so 20, 80 comes back as 80, 20.
    EXPECT_EQ(groups[0].counts, (std::vector<Real>{80, 20}));
    EXPECT_EQ(groups[1].counts, (std::vector<Real>{40, 60}));
    // lambda = 0: Φ(0) = 1/2 exactly; z = -1: Φ(-1) = 0.158655253931457 (tables of Φ).
    EXPECT_EQ(groups[0].probabilities, (std::vector<Real>{0.5L, 0.5L}));
    EXPECT_NEAR(groups[1].probabilities[0], 0.158655253931457051L, 1e-18L);
    EXPECT_EQ(groups[1].probabilities[0] + groups[1].probabilities[1], 1);
}

}  // namespace
}  // namespace quillon
