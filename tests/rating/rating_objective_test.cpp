#include "analysis/rating/rating_objective.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rating/rating_tables.h"

namespace quillon {
namespace {

using test::TableOf;
using test::TOf;
using test::VectorOf;

RatingTable RatingOf(const FitData& data) {
    return *RecogniseRating(data).table;
}

// The objective sums ten terms of about 15 with NormalCdf good to about
// 1e-18 relative; 1e-15 leaves room for that and for the rounding of the sum.
constexpr Real kValueTolerance = 1e-15L;

TEST(RatingObjective, ValueIsTheMultinomialLikelihoodOverTheCategories) {
    const RatingTable table = RatingOf(test::FiveCategoryTable());
    // reference_values.py: "value, equal at ..." and "value, unequal at ...".
    EXPECT_NEAR(RatingObjective(table, BinormalVariant::Equal).value(VectorOf({1.5L, 0.1L, 0.8L, 1.4L, 2.2L})),
                147.7978623015578351116L, kValueTolerance * 147.8L);
    EXPECT_NEAR(
        RatingObjective(table, BinormalVariant::Unequal).value(VectorOf({2.0L, TOf(1.5L), 0.1L, 0.8L, 1.4L, 2.2L})),
        142.2026819868508702511L, kValueTolerance * 142.2L);
}

TEST(RatingObjective, ReversedRowsWithReversedCriteriaGiveTheSameValue) {
    const RatingTable table = RatingOf(test::FiveCategoryTable());
    const RatingTable reversed = RatingOf(test::FiveCategoryTableReversed());
    const RatingObjective forward(table, BinormalVariant::Unequal);
    const RatingObjective backward(reversed, BinormalVariant::Unequal);
    EXPECT_EQ(forward.value(VectorOf({2.0L, 1.2L, 0.1L, 0.8L, 1.4L, 2.2L})),
              backward.value(VectorOf({2.0L, 1.2L, 2.2L, 1.4L, 0.8L, 0.1L})));
}

TEST(RatingObjective, CrossedCriteriaTakeTheGuardAndHaveNoDerivatives) {
    const RatingTable table = RatingOf(test::FiveCategoryTable());
    const RatingObjective objective(table, BinormalVariant::Equal);
    // Criteria 2 and 3 swapped: their category has a negative probability
    // for both kinds of trial, and 8 Noise and 5 Signal trials in it.
    const RealVector crossed = VectorOf({1.5L, 0.1L, 1.4L, 0.8L, 2.2L});
    EXPECT_GT(objective.value(crossed), 2 * 11396000.0L);
    EXPECT_FALSE(objective.expand(crossed).has_value());
}

struct DerivativePoint {
    std::string name;
    FitData data;
    BinormalVariant variant;
    RealVector x;
};

// Central differences with step 1e-4 err by about 1e-8 (the third
// derivative's share) plus the rounding of values of about 150 divided by
// the step (1e-14); 1e-6 of the terms' size is clear of both and far below
// a wrong term.
constexpr Real kStep = 1e-4L;
constexpr Real kRelative = 1e-6L;

TEST(RatingObjective, DerivativesMatchCentralDifferences) {
    const std::vector<DerivativePoint> points = {
        {"equal", test::FiveCategoryTable(), BinormalVariant::Equal, VectorOf({1.5L, 0.1L, 0.8L, 1.4L, 2.2L})},
        {"unequal", test::FiveCategoryTable(), BinormalVariant::Unequal,
         VectorOf({2.0L, TOf(1.5L), 0.1L, 0.8L, 1.4L, 2.2L})},
        {"unequal, rows reversed, far from the maximum", test::FiveCategoryTableReversed(), BinormalVariant::Unequal,
         VectorOf({0.7L, TOf(0.6L), 2.9L, 1.1L, 0.2L, -1.0L})},
        {"unequal, an empty Noise category", test::EmptyNoiseCategoryTable(), BinormalVariant::Unequal,
         VectorOf({1.8L, TOf(1.4L), 0.0L, 0.8L, 1.0L, 2.0L})},
    };
    for (const DerivativePoint& p : points) {
        const RatingTable table = RatingOf(p.data);
        const RatingObjective objective(table, p.variant);
        const auto e = objective.expand(p.x);
        ASSERT_TRUE(e.has_value()) << p.name;
        EXPECT_EQ(e->value, objective.value(p.x)) << p.name;
        const int n = objective.parameterCount();
        for (int j = 1; j <= n; ++j) {
            const RealVector up = test::Moved(objective, p.x, j, kStep);
            const RealVector down = test::Moved(objective, p.x, j, -kStep);
            const Real slope = (objective.value(up) - objective.value(down)) / (2 * kStep);
            EXPECT_NEAR(e->gradient[j], slope, kRelative * (1 + e->gradientScale[j])) << p.name << ", " << j;
            const auto upE = objective.expand(up);
            const auto downE = objective.expand(down);
            for (int k = 1; k <= n; ++k) {
                const Real curvature = (upE->gradient[k] - downE->gradient[k]) / (2 * kStep);
                EXPECT_NEAR(e->hessian[k][j], curvature, kRelative * (1 + std::fabs(curvature)))
                    << p.name << ", " << k << "," << j;
            }
        }
    }
}

struct UnboundedCase {
    std::string name;
    FitData data;
    BinormalVariant variant;
    std::vector<int> unbounded;
};

TEST(RatingObjective, NamesTheParametersThatEmptyCategoriesSendToInfinity) {
    const std::vector<UnboundedCase> cases = {
        {"no empty category", test::FiveCategoryTable(), BinormalVariant::Unequal, {}},
        // An empty category at an end is merged with its neighbour, so the
        // criterion beside it is no parameter any more.
        {"nothing below the laxest criterion", TableOf({{60, 0, 50, 0}, {11, 49, 39, 11}, {1, 59, 22, 28}}),
         BinormalVariant::Unequal, {}},
        {"nothing above the strictest criterion", TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {0, 60, 0, 50}}),
         BinormalVariant::Equal, {}},
        {"every Signal trial in the top category", TableOf({{30, 30, 50, 0}, {11, 49, 50, 0}, {1, 59, 50, 0}}),
         BinormalVariant::Unequal, {1, 2}},
        // Between two criteria the Signal trials keep mu_s finite (and, free,
        // sigma_s falls to its floor: a value all the same).
        {"every Signal trial in the middle category", TableOf({{50, 10, 60, 0}, {10, 50, 0, 60}}),
         BinormalVariant::Equal, {}},
        {"every Signal trial in the middle category, unequal", TableOf({{50, 10, 60, 0}, {10, 50, 0, 60}}),
         BinormalVariant::Unequal, {}},
        {"every Noise trial in the bottom category", TableOf({{0, 60, 45, 5}, {0, 60, 39, 11}, {0, 60, 22, 28}}),
         BinormalVariant::Equal, {1, 2, 3, 4}},
        // With sigma_s fixed, parting the criteria around an inner category
        // would crowd the Signal trials into it: the equal-variance fit has a
        // maximum, the unequal one none (the line turns flat as sigma_s grows).
        {"every Noise trial in an inner category", TableOf({{9, 0, 79, 8}, {0, 9, 24, 63}, {0, 9, 5, 82}}),
         BinormalVariant::Equal, {}},
        {"every Noise trial in an inner category, unequal", TableOf({{9, 0, 79, 8}, {0, 9, 24, 63}, {0, 9, 5, 82}}),
         BinormalVariant::Unequal, {1, 2, 3, 4, 5}},
    };
    for (const UnboundedCase& c : cases) {
        const RatingTable table = RatingOf(c.data);
        EXPECT_EQ(RatingObjective(table, c.variant).unboundedParameters(), c.unbounded) << c.name;
    }
}

}  // namespace
}  // namespace quillon
