/*
 * Checks the log-likelihood of yes/no count tables under two parameter layouts: the equal variant
 * takes one shared parameter and then one element per row, the unequal variant takes two shared
 * parameters first. TableOf and VectorOf turn literals into the 1-based containers the model code
 * reads. The tests then compare objectives with listed values, with the plain log-likelihoods,
 * with closed forms and with a reference that evaluates Φ four times per row. Comparisons are
 * exact where no rounding difference is allowed, and otherwise use a tolerance.
 */
#include "model/likelihood.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "model/fit_data.h"
#include "tests/model/four_evaluation_likelihood.h"
#include "toolkit/errors.h"
#include "toolkit/real_types.h"

namespace quillon {
namespace {

// The objective values listed to 12 decimal places, checked to half a unit there.
constexpr Real kTwelveDigits = 0.5e-12L;

// One table row; the member order is the order of the numbers in the brace lists below.
struct Counts {
    Real yesNoise, noNoise, yesSignal, noSignal;
};

// Rows are stored from index 1, so the columns get one slot more than there are rows: two rows
// give Resize(3), NData = 2 and data at indices 1 and 2.
FitData TableOf(std::initializer_list<Counts> rows) {
    FitData data;
    data.Resize(static_cast<int>(rows.size()) + 1);
    data.NData = static_cast<int>(rows.size());
    int i = 1;
    for (const Counts& row : rows) {
        data.YesNoise[i] = row.yesNoise;
        data.NoNoise[i] = row.noNoise;
        data.YesSignal[i] = row.yesSignal;
        data.NoSignal[i] = row.noSignal;
        ++i;
    }
    return data;
}

// Fills from index 1 to match the model's numbering; element 0 is not set here.
RealVector VectorOf(std::initializer_list<Real> values) {
    RealVector x;
    int i = 1;
    for (Real v : values) x[i++] = v;
    return x;
}

TEST(CountLogTerm, GuardsAgainstEmptyCountsAndZeroProbabilities) {
    struct Case {
        Real n, p, expected;
    };
    // A count of zero or less gives 0 even when the probability is also unusable, as in {-3, 0}. A
    // positive count with a probability of zero or less gives the penalty, which does not grow
    // with the count: 5 and 1 cost the same.
    const Case table[] = {
        {0.0L, 0.5L, 0.0L},     {-3.0L, 0.0L, 0.0L},   {0.0L, -1.0L, 0.0L},
        {5.0L, 0.0L, -11396000.0L}, {1.0L, 0.0L, -11396000.0L}, {2.0L, -0.1L, -11396000.0L},
        {3.0L, 0.5L, 3.0L * std::log(0.5L)}, {7.0L, 1.0L, 0.0L},
    };
    for (const auto& row : table) {
        EXPECT_EQ(CountLogTerm(row.n, row.p), row.expected) << "n " << row.n << ", p " << row.p;
    }
}

TEST(Likelihood, ListedValuesForOneRow) {
    const FitData data = TableOf({{20, 80, 60, 40}});
    // The last argument is the number of parameters in use: one shared plus one row makes 2 here,
    // and two shared plus one row makes 3 below.
    EXPECT_NEAR(NegLogLikEqual(data, VectorOf({1.0L, 0.5L}), 2), 122.207203836029L, kTwelveDigits);
    EXPECT_NEAR(NegLogLikUnequal(data, VectorOf({1.0L, 1.0L, 0.5L}), 3), 122.199672129325L,
                kTwelveDigits);
}

TEST(Likelihood, ObjectivesAreTheNegatedLogLikelihoods) {
    const FitData data = TableOf({{20, 80, 60, 40}, {35, 65, 70, 30}});
    const RealVector eq = VectorOf({0.9L, 0.4L, -0.2L});
    const RealVector uneq = VectorOf({0.9L, 1.1L, 0.4L, -0.2L});
    // Negation does not round, so the two must agree exactly.
    EXPECT_EQ(NegLogLikEqual(data, eq, 3), -LogLikEqual(data, eq));
    EXPECT_EQ(NegLogLikUnequal(data, uneq, 4), -LogLikUnequal(data, uneq));
}

TEST(Likelihood, AllProbabilitiesOneHalfGiveLn2TimesTheCounts) {
    const FitData data = TableOf({{20, 80, 60, 40}, {3, 5, 8, 13}});
    // With all parameters zero each probability is Φ(0) = 0.5, so each count n adds n·ln 2. The
    // counts sum to 229, giving about 158.73, and the tolerance scales with that sum.
    const Real total = 20 + 80 + 60 + 40 + 3 + 5 + 8 + 13;
    EXPECT_NEAR(NegLogLikEqual(data, VectorOf({0, 0, 0}), 3), total * std::log(2.0L),
                8 * total * LDBL_EPSILON);
}

TEST(Likelihood, EmptyRowAddsNothing) {
    const FitData one = TableOf({{20, 80, 60, 40}});
    const FitData withEmpty = TableOf({{20, 80, 60, 40}, {0, 0, 0, 0}});
    // The empty row has its own parameter, -3, so its probabilities are not one half; its terms
    // must still be exactly 0.
    EXPECT_EQ(NegLogLikEqual(withEmpty, VectorOf({1.0L, 0.5L, -3.0L}), 3),
              NegLogLikEqual(one, VectorOf({1.0L, 0.5L}), 2));
}

TEST(Likelihood, ZeroProbabilityOfAPositiveCountCostsTheFixedPenalty) {
    for (Real noNoise : {5.0L, 1.0L}) {
        // The other three counts are zero and add nothing, so the sum is the single penalty,
        // whether the count is 5 or 1.
        const FitData data = TableOf({{0, noNoise, 0, 0}});
        EXPECT_EQ(LogLikEqual(data, VectorOf({0.0L, -10.0L})), -11396000.0L) << noNoise;
    }
}

TEST(Likelihood, SigmaNeverReachesZeroAndIsEvenInT) {
    EXPECT_EQ(UnequalSigma(0.0L), 0.001L);
    const FitData data = TableOf({{20, 80, 60, 40}, {35, 65, 70, 30}});
    // At t = 0 sigma sits at its 0.001 floor, and the objective must still be finite there.
    // Changing the sign of t must not alter a single bit.
    for (Real t : {0.0L, 0.3L, 1.0L, 2.5L}) {
        const Real plus = NegLogLikUnequal(data, VectorOf({1.0L, t, 0.5L, -0.1L}), 4);
        EXPECT_TRUE(std::isfinite(plus)) << "t " << t;
        EXPECT_EQ(NegLogLikUnequal(data, VectorOf({1.0L, -t, 0.5L, -0.1L}), 4), plus) << "t " << t;
    }
}

// With NData = 0 the vectors hold just the shared parameters. A negated zero also passes, since -0
// compares equal to 0.
TEST(Likelihood, NoRowsGiveZero) {
    const FitData data = TableOf({});
    EXPECT_EQ(NegLogLikEqual(data, VectorOf({1.0L}), 1), 0.0L);
    EXPECT_EQ(NegLogLikUnequal(data, VectorOf({1.0L, 1.0L}), 2), 0.0L);
}

// The vector holds 20 reals: 19 rows for the equal-variance variant, 18 for
// the unequal one.
TEST(Likelihood, TooManyRowsForTheVectorRaiseRangeError) {
    FitData data;
    data.Resize(20);
    data.NData = 19;
    for (int i = 1; i <= 19; ++i) data.YesNoise[i] = data.NoSignal[i] = 10;
    RealVector x;
    // The equal variant needs 1 + 19 = 20 elements and just fits; the unequal one needs 2 + 19 =
    // 21.
    EXPECT_NO_THROW(NegLogLikEqual(data, x, 20));
    EXPECT_THROW(NegLogLikUnequal(data, x, 21), RangeError);
}

TEST(Likelihood, BoundObjectivesReadTheirOwnData) {
    const FitData data = TableOf({{20, 80, 60, 40}});
    // The function objects are built from the table's address, so the table must outlive them.
    const NegLogLikEqualFn equal{&data};
    const NegLogLikUnequalFn unequal{&data};
    const RealVector eq = VectorOf({1.0L, 0.5L});
    const RealVector uneq = VectorOf({1.0L, 1.0L, 0.5L});
    EXPECT_EQ(ObjectiveFn::bind(equal)(eq, 2), NegLogLikEqual(data, eq, 2));
    EXPECT_EQ(ObjectiveFn::bind(unequal)(uneq, 3), NegLogLikUnequal(data, uneq, 3));
}

// Two evaluations of Φ per row must give exactly what four give, over tables
// that reach the tails (exact 0 and 1), empty and negative counts.
TEST(Likelihood, BitIdenticalToFourEvaluationsPerRow) {
    const FitData tables[] = {
        TableOf({{20, 80, 60, 40}}),
        TableOf({{10, 40, 35, 15}, {0, 0, 0, 0}, {3, 97, 50, 50}, {99, 1, 100, 0}}),
        TableOf({{5, 0, 7, 2}, {-2, 8, 0, 9}, {120, 80, 190, 10}, {1, 1999, 4, 1996}}),
    };
    // Each vector has parameters for four rows, the longest table; a one-row table uses the front
    // of it.
    const RealVector equalVectors[] = {
        VectorOf({1.0L, 0.5L, -0.3L, 1.7L, 0.0L}),
        VectorOf({0.0L, 0.0L, 0.0L, 0.0L, 0.0L}),
        VectorOf({2.3L, -10.0L, 9.5L, -9.25L, 6.8L}),
        VectorOf({-1.1L, 3.14159L, -2.71828L, 0.577L, 7.25L}),
    };
    // The second vector has t = 0, which brings the sigma floor into the comparison.
    const RealVector unequalVectors[] = {
        VectorOf({1.0L, 1.0L, 0.5L, -0.3L, 1.7L, 0.0L}),
        VectorOf({0.7L, 0.0L, 0.2L, 0.9L, -0.4L, 0.0L}),
        VectorOf({2.3L, -1.4L, -10.0L, 9.5L, -9.25L, 6.8L}),
        VectorOf({-1.1L, 0.37L, 3.14159L, -2.71828L, 0.577L, 7.25L}),
    };
    for (const FitData& data : tables) {
        for (const RealVector& x : equalVectors) {
            EXPECT_EQ(NegLogLikEqual(data, x, data.NData + 1),
                      reference::FourEvaluationNegLogLikEqual(data, x));
        }
        for (const RealVector& x : unequalVectors) {
            EXPECT_EQ(NegLogLikUnequal(data, x, data.NData + 2),
                      reference::FourEvaluationNegLogLikUnequal(data, x));
        }
    }
}

TEST(FitData, ResizeKeepsOldValuesAndZeroesNewOnes) {
    FitData data;
    data.Resize(2);
    data.Zf[1] = 1.5L;
    data.Zh[1] = -0.25L;
    // Index 1 existed before this call and must survive it; index 3 is new and must read as zero.
    data.Resize(4);
    EXPECT_EQ(data.Zf.size(), 4u);
    EXPECT_EQ(data.NoSignal.size(), 4u);
    EXPECT_EQ(data.Zf[1], 1.5L);
    EXPECT_EQ(data.Zh[1], -0.25L);
    EXPECT_EQ(data.Zf[3], 0.0L);
    EXPECT_EQ(data.YesNoise[3], 0.0L);
}

}  // namespace
}  // namespace quillon
