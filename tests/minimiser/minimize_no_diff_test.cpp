#include "minimiser/minimize_no_diff.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "minimiser/uniform_random.h"
#include "model/likelihood.h"
#include "model/normal.h"
#include "tests/minimiser/recording_host.h"
#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

using testing::RecordingHost;

// The tolerances both callers of the minimiser pass.
constexpr Real kTol = 1e-8L;
constexpr Real kEps = 1e-16L;
constexpr std::uint64_t kSeed = 12345;
// The restart shake moves every coordinate by up to this much, and a run
// that ends through the restart keeps it.
constexpr Real kShake = 100 * kTol;

RealVector Vector(std::initializer_list<Real> values) {
    RealVector v;
    int i = 1;
    for (Real value : values) v[i++] = value;
    return v;
}

class MinimizeNoDiffTest : public ::testing::Test {
protected:
    template <class Objective>
    MinimizeSummary Run(const Objective& objective, int n, RealVector& x, std::uint64_t seed = kSeed) {
        return MinimizeNoDiff(ObjectiveFn::bind(objective), n, x, {.tol = kTol, .eps = kEps}, host, seed);
    }
    int TemporalLines() const {
        int count = 0;
        for (const std::string& line : host.lines) count += line.rfind("Temporal Function Value = ", 0) == 0;
        return count;
    }

    RecordingHost host;
};

// (x - c)ᵀ A (x - c) with A diagonal, 1.5 to 11. Coupled forms in many
// variables make the direction set of the passes degenerate, and a run then
// ends through the restart well before the minimum; this one it solves.
struct ShiftedQuadratic {
    static Real Centre(int i) { return 0.25L * i - 2.6L; }
    Real operator()(const RealVector& x, int n) const {
        Real sum = 0;
        for (int i = 1; i <= n; ++i) sum += (1 + i / 2.0L) * (x[i] - Centre(i)) * (x[i] - Centre(i));
        return sum;
    }
};

TEST_F(MinimizeNoDiffTest, ShiftedQuadraticInTwentyVariables) {
    RealVector x;
    const MinimizeSummary summary = Run(ShiftedQuadratic{}, 20, x);
    for (int i = 1; i <= 20; ++i) EXPECT_NEAR(x[i], ShiftedQuadratic::Centre(i), 2 * kShake) << "x[" << i << "]";
    EXPECT_GT(summary.evaluations, 0u);
    EXPECT_FALSE(summary.bestPointTaken);
    EXPECT_EQ(host.opened, 1);
    EXPECT_EQ(host.closed, 1);
}

struct Rosenbrock {
    Real operator()(const RealVector& x, int) const {
        return 100 * (x[2] - x[1] * x[1]) * (x[2] - x[1] * x[1]) + (1 - x[1]) * (1 - x[1]);
    }
};

TEST_F(MinimizeNoDiffTest, RosenbrocksValley) {
    RealVector x = Vector({-1.2L, 1});
    const MinimizeSummary summary = Run(Rosenbrock{}, 2, x);
    EXPECT_NEAR(x[1], 1.0L, 1e-5L);
    EXPECT_NEAR(x[2], 1.0L, 2e-5L);
    EXPECT_GT(summary.outerIterations, 2);
}

TEST_F(MinimizeNoDiffTest, ProgressLinesNameTheValueAndTheRank) {
    RealVector x = Vector({-1.2L, 1});
    Run(Rosenbrock{}, 2, x);
    const std::string value = "Temporal Function Value = ";
    const std::string rank = "n = 2    rnk = ";
    ASSERT_GT(TemporalLines(), 0);
    for (const std::string& line : host.lines) {
        if (line.rfind(value, 0) == 0) {
            EXPECT_GE(std::stold(line.substr(value.size())), 0.0L) << line;
        } else {
            EXPECT_EQ(line.rfind(rank, 0), 0u) << line;
            EXPECT_EQ(line.size(), rank.size() + 1) << line;
        }
    }
}

struct PowellSingular {
    Real operator()(const RealVector& x, int) const {
        const Real a = x[1] + 10 * x[2];
        const Real b = x[3] - x[4];
        const Real c = x[2] - 2 * x[3];
        const Real d = x[1] - x[4];
        return a * a + 5 * b * b + c * c * c * c + 10 * d * d * d * d;
    }
};

TEST_F(MinimizeNoDiffTest, PowellsSingularFunction) {
    // The Hessian is singular at the minimum 0, so the point converges only
    // like the fourth root of the value.
    RealVector x = Vector({3, -1, 0, 1});
    Run(PowellSingular{}, 4, x);
    EXPECT_LT(PowellSingular{}(x, 4), 1e-10L);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(x[i], 0.0L, 1e-3L);
}

TEST_F(MinimizeNoDiffTest, SameSeedRepeatsTheRunExactly) {
    RealVector first = Vector({-1.2L, 1});
    RealVector second = first;
    const MinimizeSummary a = Run(Rosenbrock{}, 2, first);
    const MinimizeSummary b = Run(Rosenbrock{}, 2, second);
    EXPECT_EQ(first[1], second[1]);
    EXPECT_EQ(first[2], second[2]);
    EXPECT_EQ(a.evaluations, b.evaluations);
}

struct Bowl {
    RealVector centre;
    Real operator()(const RealVector& x, int n) const {
        Real sum = 0;
        for (int i = 1; i <= n; ++i) sum += (x[i] - centre[i]) * (x[i] - centre[i]);
        return sum;
    }
};

TEST_F(MinimizeNoDiffTest, StartAtTheMinimumEndsAfterTheShakeAndOnePass) {
    const Bowl bowl{Vector({1.5L, -0.75L, 2})};
    RealVector x = bowl.centre;
    const MinimizeSummary summary = Run(bowl, 3, x);

    EXPECT_TRUE(summary.restarted);
    EXPECT_EQ(summary.outerIterations, 2);
    EXPECT_TRUE(host.lines.empty());  // neither a principal-axes nor a progress line
    // One pump per outer iteration and one per line search of a pass.
    EXPECT_EQ(host.pumps, 2 + 2 * 3);
    // The shake stays in all coordinates but the last, which the search along
    // it corrects.
    UniformRandom shake(kSeed);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(x[i], bowl.centre[i] + shake.Next() * kShake) << "x[" << i << "]";
    EXPECT_NEAR(x[3], bowl.centre[3], kTol);
}

TEST_F(MinimizeNoDiffTest, OneVariable) {
    const Bowl bowl{Vector({3})};
    RealVector x;
    Run(bowl, 1, x);
    EXPECT_NEAR(x[1], 3.0L, kShake);
}

TEST_F(MinimizeNoDiffTest, ValuesPracticallyZeroEndTheRunAtTheFirstTest) {
    // Values near 1e-20 pass every accept test of the line search at its first
    // refit, so the single pass still moves and the iteration reaches its
    // end-of-iteration test, which the tiny values pass at once.
    struct TinyValley {
        Real operator()(const RealVector& x, int) const { return 1e-20L * (std::exp(x[1]) - 2 * x[1]); }
    };
    RealVector x;
    const MinimizeSummary summary = Run(TinyValley{}, 1, x);
    EXPECT_FALSE(summary.restarted);
    EXPECT_EQ(summary.outerIterations, 1);
    ASSERT_EQ(TemporalLines(), 1);
    EXPECT_EQ(host.lines.back().rfind("Temporal Function Value = ", 0), 0u);
}

TEST_F(MinimizeNoDiffTest, UnboundedBelowEndsInOverflow) {
    struct Slope {
        Real operator()(const RealVector& x, int) const { return -x[1] - 2 * x[2]; }
    };
    RealVector x;
    EXPECT_THROW(Run(Slope{}, 2, x), OverflowError);
    EXPECT_EQ(host.closed, 0);  // the window stays up after an error
}

// Asks the run to stop at its `stopAt`-th message pump.
class StoppingHost : public RecordingHost {
public:
    explicit StoppingHost(int stopAt) : stopAt_(stopAt) {}
    bool StopRequested() const override { return pumps >= stopAt_; }

private:
    int stopAt_;
};

struct CutCase : test::NamedCase {
    std::uint64_t maxEvaluations;
    int stopAtPump;  // 0: the host never asks
    MinimiserCut cut;
};

class MinimiserCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(MinimiserCutTest, EndsAtTheBestPointItEvaluatedAndClosesItsWindow) {
    const CutCase& c = GetParam();
    StoppingHost host(c.stopAtPump > 0 ? c.stopAtPump : std::numeric_limits<int>::max());
    RealVector x = Vector({-1.2L, 1});
    const Rosenbrock valley;
    const Real atStart = valley(x, 2);
    const MinimizeSummary summary = MinimizeNoDiff(
        ObjectiveFn::bind(valley), 2, x, {.tol = kTol, .eps = kEps, .maxEvaluations = c.maxEvaluations}, host, kSeed);
    EXPECT_EQ(summary.cut, c.cut);
    if (c.cut == MinimiserCut::WorkBound) {
        EXPECT_EQ(summary.evaluations, c.maxEvaluations);
    } else {
        EXPECT_EQ(host.pumps, c.stopAtPump);
    }
    EXPECT_LE(valley(x, 2), atStart);
    EXPECT_GT(std::fabs(x[1] - 1), 1e-3L);  // cut well before the minimum at (1, 1)
    EXPECT_EQ(host.closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Cuts, MinimiserCutTest,
                         ::testing::Values(CutCase{{"BoundOfAHundred"}, 100, 0, MinimiserCut::WorkBound},
                                         CutCase{{"BoundOfTwo"}, 2, 0, MinimiserCut::WorkBound},
                                         CutCase{{"StoppedAtTheTenthPump"}, 1000000, 10, MinimiserCut::Stopped},
                                         CutCase{{"StoppedAtTheFirstPump"}, 1000000, 1, MinimiserCut::Stopped}),
                         test::CaseName{});

TEST_F(MinimizeNoDiffTest, AnOrdinaryRunIsNotCut) {
    RealVector x = Vector({-1.2L, 1});
    EXPECT_EQ(Run(Rosenbrock{}, 2, x).cut, MinimiserCut::None);
}

// Counts YES/Noise, NO/Noise, YES/Signal, NO/Signal per row.
FitData Table(const std::vector<std::array<int, 4>>& rows) {
    FitData data;
    data.Resize(static_cast<int>(rows.size()) + 1);
    data.NData = static_cast<int>(rows.size());
    for (int i = 1; i <= data.NData; ++i) {
        data.YesNoise[i] = rows[i - 1][0];
        data.NoNoise[i] = rows[i - 1][1];
        data.YesSignal[i] = rows[i - 1][2];
        data.NoSignal[i] = rows[i - 1][3];
    }
    return data;
}

Real NoRate(const FitData& data, int i, bool signal) {
    const Real no = signal ? data.NoSignal[i] : data.NoNoise[i];
    const Real yes = signal ? data.YesSignal[i] : data.YesNoise[i];
    return no / (no + yes);
}

// With one row the equal-variance model fits both rates exactly:
// Φ(lambda) and Φ(lambda - mu_s) are the two NO rates.
TEST_F(MinimizeNoDiffTest, EqualVarianceLikelihoodOfOneRowFitsItsRates) {
    const FitData data = Table({{30, 50, 60, 20}});
    RealVector x = Vector({1, 0.5L});
    Run(NegLogLikEqualFn{&data}, 2, x);
    EXPECT_NEAR(NormalCdf(x[2]), NoRate(data, 1, false), 1e-6L);
    EXPECT_NEAR(NormalCdf(x[2] - x[1]), NoRate(data, 1, true), 1e-6L);
}

// With two rows the unequal-variance model is saturated and fits all four rates.
TEST_F(MinimizeNoDiffTest, UnequalVarianceLikelihoodOfTwoRowsFitsItsRates) {
    const FitData data = Table({{40, 60, 70, 30}, {15, 85, 45, 55}});
    RealVector x = Vector({1, 1, 0.5L, 0.5L});
    Run(NegLogLikUnequalFn{&data}, 4, x);
    const Real sigma = UnequalSigma(x[2]);
    for (int i = 1; i <= 2; ++i) {
        const Real lambda = x[kUnequalCriteriaOffset + i];
        EXPECT_NEAR(NormalCdf(lambda), NoRate(data, i, false), 1e-6L) << "row " << i;
        EXPECT_NEAR(NormalCdf((lambda - x[1]) / sigma), NoRate(data, i, true), 1e-6L) << "row " << i;
    }
}

// Nineteen identical rows leave the principal-axes update no null vector:
// the decomposition's fatal stop. Its text goes to the host, and by default
// (the desktop program's host) to standard output after an empty line.
class FatalStopTest : public MinimizeNoDiffTest {
protected:
    static constexpr int kRows = 19;
    static constexpr const char* kText = "calculation accuracy error occurred.";

    void RunToFatalStop(MinimiserHost& fatalHost) {
        const FitData data = Table(std::vector<std::array<int, 4>>(kRows, {20, 80, 60, 40}));
        RealVector x = Vector({1});
        for (int i = 2; i <= kRows + 1; ++i) x[i] = 0.5L;
        try {
            MinimizeNoDiff(ObjectiveFn::bind(NegLogLikEqualFn{&data}), kRows + 1, x, {.tol = kTol, .eps = kEps},
                           fatalHost, kSeed);
            ADD_FAILURE() << "no fatal stop";
        } catch (const FatalNumericalError& error) {
            EXPECT_STREQ(error.what(), kText);
        }
    }
};

TEST_F(FatalStopTest, TextGoesToTheHost) {
    ::testing::internal::CaptureStdout();
    RunToFatalStop(host);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(host.fatalStops, std::vector<std::string>{kText});
}

TEST_F(FatalStopTest, DefaultHostWritesAnEmptyLineAndTheTextToStandardOutput) {
    struct DesktopLikeHost : MinimiserHost {
        void ProcessMessages() override {}
        void OpenProgress() override {}
        void ShowProgressLine(const std::string&) override {}
        void CloseProgress() override {}
    } desktopLike;
    ::testing::internal::CaptureStdout();
    RunToFatalStop(desktopLike);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n" + std::string(kText) + "\n");
}

// On a larger table no coordinate step of 1e-4 either way improves the result.
template <class Objective>
void ExpectLocalMinimum(const Objective& objective, const RealVector& x, int n) {
    const Real value = objective(x, n);
    for (int i = 1; i <= n; ++i) {
        for (Real step : {-1e-4L, 1e-4L}) {
            RealVector moved = x;
            moved[i] += step;
            EXPECT_GT(objective(moved, n), value) << "coordinate " << i << ", step " << step;
        }
    }
}

TEST_F(MinimizeNoDiffTest, BothLikelihoodsOfASmallTable) {
    const FitData data = Table({{90, 10, 97, 3}, {60, 40, 85, 15}, {35, 65, 70, 30}, {10, 90, 40, 60}});
    const NegLogLikEqualFn equal{&data};
    RealVector x = Vector({1, 0.5L, 0.5L, 0.5L, 0.5L});
    const MinimizeSummary equalRun = Run(equal, 5, x);
    ExpectLocalMinimum(equal, x, 5);

    const NegLogLikUnequalFn unequal{&data};
    RealVector y = Vector({1, 1, 0.5L, 0.5L, 0.5L, 0.5L});
    const MinimizeSummary unequalRun = Run(unequal, 6, y);
    ExpectLocalMinimum(unequal, y, 6);
    // The extra parameter can only lower the minimum.
    EXPECT_LE(unequal(y, 6), equal(x, 5) + 1e-9L);
    EXPECT_TRUE(equalRun.restarted);
    EXPECT_TRUE(unequalRun.restarted);
    // An ordinary run ends on its own point, not on the best one it saw.
    EXPECT_FALSE(equalRun.bestPointTaken);
    EXPECT_FALSE(unequalRun.bestPointTaken);
}

// A row whose YES counts are 1 of 2846 Noise and 0 of 256 Signal trials: where
// 1 - Φ(lambda_1) rounds to 0 the likelihood takes its guard value, a cliff
// of 11396000. A golden-section step lands beyond it, and the iterations end
// there, at 11.4 million against 6,784 at the start; the run goes on from the
// best point it evaluated and ends at the maximum.
TEST_F(MinimizeNoDiffTest, CliffOfTheGuardValueIsNotWhereTheRunEnds) {
    const FitData data = Table({{1, 2845, 0, 256}, {695, 299, 950, 3533}});
    const NegLogLikEqualFn equal{&data};
    const RealVector start = Vector({1, 0.5L, 0.5L});
    RealVector x = start;
    const MinimizeSummary summary = Run(equal, 3, x);
    EXPECT_TRUE(summary.bestPointTaken);
    EXPECT_GE(summary.resumptions, 1);
    EXPECT_LT(equal(x, 3), equal(start, 3));
    ExpectLocalMinimum(equal, x, 3);
}

}  // namespace
}  // namespace quillon
