// The direct way (no minimiser: quillon-fit --fast) against the minimiser's
// run: where the likelihood has a maximum, the same estimates, statistics
// and warnings; where it has none, the same class and cause; and no
// maximum reported where the boundary of the parameter space is higher.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/run/analysis_run.h"
#include "analysis/run/yes_no_boundary.h"
#include "model/inverse_normal.h"
#include "model/likelihood.h"
#include "model/normal.h"
#include "tests/robustness/random_table.h"
#include "tests/robustness/run_properties.h"
#include "tests/support/named_case.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

// How far the two ways' estimates may lie apart, relative to the estimate's
// size (at least 1).
constexpr Real kSameEstimate = 1e-9L;

// Random tables compared; each costs one run of the minimiser.
constexpr int kRandomTables = 60;

RunResult RunBy(const CountTable& table, FitWay way, std::uint64_t seed = 1) {
    RunSettings settings;
    settings.equal = {nullptr, seed, way};
    settings.unequal = {nullptr, seed, way};
    return RunAnalysis(table, settings);
}

bool Same(Real a, Real b) {
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= kSameEstimate * std::max(1.0L, std::fabs(a));
}

// The warnings less the one that only the minimiser's way can give (that it
// failed and the search reached the maximum instead), and less what tells
// which point of a ridge, or of a likelihood without a maximum, the
// estimates are.
std::vector<std::string> ComparableWarnings(const std::vector<std::string>& warnings) {
    const std::string ridge = ": the likelihood is flat along a ridge of maxima";
    std::vector<std::string> kept;
    for (const std::string& warning : warnings) {
        if (warning.find("The minimiser did not reach the maximum") != std::string::npos) continue;
        std::string comparable = warning.substr(0, warning.find("; the estimates are"));
        if (comparable.ends_with(ridge)) comparable.resize(comparable.size() - ridge.size());
        kept.push_back(comparable);
    }
    return kept;
}

std::string Label(const std::string& name, BinormalVariant variant) {
    return name + (variant == BinormalVariant::Equal ? " equal" : " unequal");
}

void ExpectSameFit(const std::string& name, BinormalVariant variant, const RunResult& minimiser,
                   const RunResult& direct) {
    const bool equal = variant == BinormalVariant::Equal;
    const std::optional<FitOutcome>& m = equal ? minimiser.equal : minimiser.unequal;
    const std::optional<FitOutcome>& d = equal ? direct.equal : direct.unequal;
    const std::string label = Label(name, variant);
    ASSERT_TRUE(m && d) << label << ": both ways always have estimates";
    EXPECT_EQ(d->evaluations, 0u) << label;
    ASSERT_EQ(m->kind, d->kind) << label << ": kind " << static_cast<int>(m->kind) << " against "
                                << static_cast<int>(d->kind);
    if (m->kind == MaximumKind::Ridge) {
        EXPECT_TRUE(Same(m->negLogLik, d->negLogLik)) << label << ": every point of a ridge is as likely";
    }
    if (!IsMaximum(m->kind)) return;
    EXPECT_TRUE(Same(m->muS, d->muS)) << label << ": mu_s " << m->muS << " against " << d->muS;
    EXPECT_TRUE(Same(m->sigmaS, d->sigmaS)) << label << ": sigma_s " << m->sigmaS << " against " << d->sigmaS;
    ASSERT_EQ(m->lambda.size(), d->lambda.size());
    for (std::size_t i = 0; i < m->lambda.size(); ++i) {
        EXPECT_TRUE(Same(m->lambda[i], d->lambda[i]))
            << label << ": lambda " << i + 1 << " " << m->lambda[i] << " against " << d->lambda[i];
    }
    EXPECT_TRUE(Same(m->negLogLik, d->negLogLik)) << label;
}

void ExpectSameRun(const std::string& name, const CountTable& table) {
    const RunResult minimiser = RunBy(table, FitWay::Minimiser);
    const RunResult direct = RunBy(table, FitWay::Direct);
    EXPECT_EQ(minimiser.drawingStarted, direct.drawingStarted) << name;
    if (!minimiser.drawingStarted) return;  // an invalid table: both fail the same way
    EXPECT_EQ(minimiser.error.has_value(), direct.error.has_value()) << name;
    if (minimiser.error) return;
    ExpectSameFit(name, BinormalVariant::Equal, minimiser, direct);
    ExpectSameFit(name, BinormalVariant::Unequal, minimiser, direct);
    EXPECT_EQ(ComparableWarnings(English(minimiser.warnings)), ComparableWarnings(English(direct.warnings))) << name;
    EXPECT_TRUE(minimiser.statistics && direct.statistics) << name;
    if (!minimiser.statistics || !direct.statistics) return;
    for (const BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
        const bool equal = variant == BinormalVariant::Equal;
        if (!IsMaximum((equal ? minimiser.equal : minimiser.unequal)->kind)) continue;
        const ModelStatistics& m = (equal ? minimiser.statistics->equal : minimiser.statistics->unequal).statistics;
        const ModelStatistics& d = (equal ? direct.statistics->equal : direct.statistics->unequal).statistics;
        EXPECT_TRUE(Same(m.aic, d.aic)) << Label(name, variant);
        EXPECT_EQ(m.g2.has_value(), d.g2.has_value()) << Label(name, variant);
        if (m.g2 && d.g2) {
            EXPECT_TRUE(Same(*m.g2, *d.g2)) << Label(name, variant);
        }
        EXPECT_EQ(m.muS.se.has_value(), d.muS.se.has_value()) << Label(name, variant);
        if (m.muS.se && d.muS.se) {
            EXPECT_TRUE(Same(*m.muS.se, *d.muS.se)) << Label(name, variant);
        }
    }
}

CountTable Rows(const std::vector<std::array<int, kCountColumns>>& counts) {
    CountTable table;
    for (const auto& row : counts) {
        CountRow cells;
        for (int c = 0; c < kCountColumns; ++c) cells[c] = std::to_string(row[c]);
        table.push_back(cells);
    }
    return table;
}

struct Fixture : test::NamedCase {
    CountTable table;
};

const Fixture kFixtures[] = {
    {"Ordinary", Rows({{20, 80, 60, 40}, {10, 90, 45, 55}, {35, 65, 70, 30}, {50, 50, 85, 15}})},
    {"ZeroCells", Rows({{0, 50, 0, 20}, {20, 80, 60, 40}, {10, 90, 45, 55}})},
    {"ChanceLevel", Rows({{25, 25, 25, 25}, {30, 20, 30, 20}})},
    {"NoMaximumAsSigmaGrows", Rows({{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}})},
    {"Separation", Rows({{0, 50, 20, 30}, {20, 30, 50, 0}})},
    {"RidgeOfOneRow", Rows({{10, 40, 35, 15}})},
    {"RidgeOfIdenticalRows", Rows({{20, 80, 60, 40}, {20, 80, 60, 40}, {20, 80, 60, 40}})},
    {"SigmaOnItsFloor", Rows({{49, 66, 73, 14}, {15, 20, 4, 1}})},
    {"MinimiserOverflows", Rows({{125, 40, 197, 162}, {91, 105, 142, 169}})},
    {"EveryNoiseTrialYes", Rows({{50, 0, 20, 30}, {40, 0, 30, 20}})},
    // Both ways once ended on a lower interior maximum, or in different
    // classes, on these: the floor is highest on the first four.
    {"InteriorBelowTheFloor", Rows({{155, 26, 64, 0}, {45, 96, 146, 1}, {13, 18, 32, 1}})},
    {"FloorAboveTheGrowingSigma", Rows({{12, 10, 6, 15}, {7, 9, 18, 17}})},
    {"FlatDownToTheFloor", Rows({{52, 28, 27, 0}, {14, 66, 26, 1}})},
    {"RowsAcrossAVerticalLine", Rows({{25, 2, 77, 0}, {24, 3, 77, 0}, {1, 26, 0, 77}})},
    {"SeparatedOnceARowGoes", Rows({{0, 50, 0, 50}, {30, 20, 50, 0}})},
    {"EverySignalTrialYes", Rows({{30, 20, 50, 0}, {20, 30, 40, 0}})},
    {"EveryNoiseTrialNo", Rows({{0, 50, 20, 30}, {0, 50, 40, 10}})},
    // Probabilities near 1e-13 that the minimiser's tails round to a few digits.
    {"FarTails", Rows({{879, 278, 24, 222}, {0, 271958, 4919, 0}, {821, 127, 330, 434}, {91, 349, 159, 99377}})},
    // The minimiser once crept along these for minutes: mu_s runs off on the
    // first and the third, the second has a maximum at the end of a long,
    // nearly flat valley that the minimiser does not reach within its bound.
    {"SeparatedWhileTheMinimiserCreeps", Rows({{677, 92, 118, 0}, {30, 18, 381, 0}, {0, 17, 91, 4}, {0, 69, 66, 37}})},
    {"MaximumBeyondTheMinimisersBound", Rows({{5, 95, 40, 1466},
                                              {240, 3357, 2323, 1294},
                                              {0, 70, 75, 25},
                                              {50, 50, 629, 0},
                                              {0, 25, 3196, 2399},
                                              {0, 10, 99, 1515}})},
    {"FiveRowsSeparated", Rows({{19, 2, 21, 0}, {0, 21, 18, 3}, {0, 21, 14, 7}, {0, 21, 14, 7}, {0, 21, 12, 9}})},
    {"InvalidCell", CountTable{{"20", "x", "60", "40"}}},
    {"CriteriaFarOutAtAMaximum", Rows({{64, 26, 41, 0},
                                       {20, 5, 119, 0},
                                       {90, 136, 210, 1},
                                       {13, 39, 166, 0},
                                       {84, 232, 249, 0},
                                       {0, 85, 160, 73},
                                       {0, 55, 303, 134}})},
};

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

class DirectWayFixtures : public testing::TestWithParam<Fixture> {};

TEST_P(DirectWayFixtures, ReachesWhatTheMinimisersWayReaches) { ExpectSameRun(GetParam().name, GetParam().table); }

INSTANTIATE_TEST_SUITE_P(Tables, DirectWayFixtures, testing::ValuesIn(kFixtures), test::CaseName{});

// The objective's infimum as sigma_s grows, by brute force: the rows keep
// their false-alarm rates and share one hit rate p (a row without false
// alarms only where its own rate is above p, one without correct rejections
// only where it is below), p on a fine grid of deviates.
Real GrowingSigmaInfimumByGrid(const FitData& d) {
    Real best = std::numeric_limits<Real>::infinity();
    for (int k = -8000; k <= 8000; ++k) {
        const Real p = 0.5L * std::erfc(-k / 1000.0L / std::sqrt(2.0L));
        Real sum = 0.0L;
        for (int i = 1; i <= d.NData; ++i) {
            if (RowCriterionLimit(d, i)) continue;
            const Real noise = d.YesNoise[i] + d.NoNoise[i];
            const Real signal = d.YesSignal[i] + d.NoSignal[i];
            if (noise > 0)
                sum += CountLogTerm(d.YesNoise[i], d.YesNoise[i] / noise) +
                       CountLogTerm(d.NoNoise[i], d.NoNoise[i] / noise);
            if (!(signal > 0)) continue;
            const Real own = d.YesSignal[i] / signal;
            Real h = p;
            if (!(d.YesNoise[i] > 0)) h = std::fmin(own, p);
            if (!(d.NoNoise[i] > 0)) h = d.YesNoise[i] > 0 ? std::fmax(own, p) : own;
            sum += CountLogTerm(d.YesSignal[i], h) + CountLogTerm(d.NoSignal[i], 1 - h);
        }
        best = std::fmin(best, -sum);
    }
    return best;
}

// Where both ways reach a maximum it is the same, and no boundary is
// higher: not the supremum as sigma_s grows, and not mu_s running off
// (which would reach the saturated model, above every point).
TEST(DirectWay, RandomTablesReachWhatTheMinimisersWayReachesAndNoBoundaryIsHigher) {
    for (int seed = 1; seed <= kRandomTables; ++seed) {
        const CountTable table = RandomTable(static_cast<std::uint64_t>(seed));
        const std::string name = "table " + std::to_string(seed) + "\n" + TableText(table);
        ExpectSameRun(name, table);
        const RunResult run = RunBy(table, FitWay::Direct);
        for (const std::string& violation : RunPropertyViolations(table, run)) ADD_FAILURE() << violation << "\n" << name;
        if (!run.unequal || !IsMaximum(run.unequal->kind)) continue;
        // The grid's steps of 1e-3 in the deviate leave it above the infimum by
        // at most about 1e-6·(trials); a boundary that high would have shown.
        EXPECT_LE(run.unequal->negLogLik, GrowingSigmaInfimumByGrid(run.data) + 1e-9L) << name;
        EXPECT_TRUE(SeparatedRows(run.data).empty()) << name;
    }
}

// The estimates no longer follow the rounding of the minimiser's tails: every
// seed ends on the same maximum.
TEST(DirectWay, FarTailTableGivesOneMaximumWhateverTheSeed) {
    const CountTable table =
        Rows({{879, 278, 24, 222}, {0, 271958, 4919, 0}, {821, 127, 330, 434}, {91, 349, 159, 99377}});
    const RunResult direct = RunBy(table, FitWay::Direct);
    ASSERT_TRUE(direct.unequal && IsMaximum(direct.unequal->kind));
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const RunResult seeded = RunBy(table, FitWay::Minimiser, seed);
        ASSERT_TRUE(seeded.unequal) << seed;
        EXPECT_TRUE(Same(seeded.unequal->muS, direct.unequal->muS)) << seed << ": " << seeded.unequal->muS;
        EXPECT_TRUE(Same(seeded.unequal->sigmaS, direct.unequal->sigmaS)) << seed << ": " << seeded.unequal->sigmaS;
        EXPECT_TRUE(Same(seeded.unequal->negLogLik, direct.unequal->negLogLik)) << seed;
    }
}

// The saturated objective: every row's Noise and Signal trials at their own
// rates, the supremum of every model.
Real SaturatedObjective(const FitData& d) {
    Real sum = 0.0L;
    for (int i = 1; i <= d.NData; ++i) {
        const Real noise = d.YesNoise[i] + d.NoNoise[i];
        const Real signal = d.YesSignal[i] + d.NoSignal[i];
        sum += CountLogTerm(d.YesNoise[i], d.YesNoise[i] / noise) + CountLogTerm(d.NoNoise[i], d.NoNoise[i] / noise);
        sum += CountLogTerm(d.YesSignal[i], d.YesSignal[i] / signal) +
               CountLogTerm(d.NoSignal[i], d.NoSignal[i] / signal);
    }
    return -sum;
}

// Where every trial of a kind got one answer, the rows' other trials can
// each take their own rate as the criteria and mu_s run off together: both
// models, by both ways, end within rounding of the saturated likelihood,
// which no point reaches (no maximum, no likelihood-ratio test). Both fits
// once ended on their starts or far below (5591.48 and 2844.67 on the first).
struct OneAnswerCase : test::NamedCase {
    CountTable table;
};

class OneAnswer : public testing::TestWithParam<OneAnswerCase> {};

TEST_P(OneAnswer, BothModelsReachTheSaturatedSupremumBothWays) {
    for (const FitWay way : {FitWay::Minimiser, FitWay::Direct}) {
        const RunResult run = RunBy(GetParam().table, way);
        ASSERT_FALSE(run.error);
        ASSERT_TRUE(run.equal && run.unequal && run.statistics);
        const Real supremum = SaturatedObjective(run.data);
        for (const FitOutcome* fit : {&*run.equal, &*run.unequal}) {
            EXPECT_EQ(fit->kind, MaximumKind::Separation);
            EXPECT_FALSE(fit->polished());
            EXPECT_EQ(fit->evaluations, 0u) << "the minimiser is not asked to chase the supremum";
            EXPECT_NEAR(fit->negLogLik, supremum, 1e-12L * (1.0L + supremum));
        }
        EXPECT_FALSE(run.statistics->lrTest);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OneAnswer,
    testing::Values(OneAnswerCase{{"EveryNoiseTrialYesWithARowOfNoHits"}, Rows({{1, 0, 0, 2056}, {1, 0, 2048, 2056}})},
                    OneAnswerCase{{"EveryNoiseTrialYesWithARowOfAllHits"}, Rows({{1, 0, 256, 0}, {256, 0, 256, 256}})},
                    OneAnswerCase{{"EveryNoiseTrialNo"}, Rows({{0, 50, 20, 30}, {0, 50, 40, 10}})},
                    OneAnswerCase{{"EverySignalTrialYes"}, Rows({{30, 20, 50, 0}, {20, 30, 40, 0}, {0, 7, 9, 0}})},
                    OneAnswerCase{{"EverySignalTrialNo"}, Rows({{30, 20, 0, 50}, {5, 30, 0, 40}})},
                    OneAnswerCase{{"SixteenRowsEveryNoiseTrialNo"}, RandomTable(146)}),
    test::CaseName{});

// A maximum at sigma_s 191, where the criteria of the rows without false
// alarms stand near 500 on the Noise trials' scale (their Signal deviates
// moderate): the direct way once took them for criteria running off and
// called the fit "sigma_s grows without bound". A profile over sigma_s
// (scipy, the other parameters maximised) gives 852.6612885030 at 191,
// 852.6612992 at 400 and 852.6613277 at 1e7, rising to the supremum as
// sigma_s grows, 852.66132775 (a bounded search over the common hit rate).
TEST(DirectWay, CriteriaFarOutOnTheNoiseScaleAtAMaximumWithLargeSigma) {
    const CountTable table = Rows({{64, 26, 41, 0},
                                   {20, 5, 119, 0},
                                   {90, 136, 210, 1},
                                   {13, 39, 166, 0},
                                   {84, 232, 249, 0},
                                   {0, 85, 160, 73},
                                   {0, 55, 303, 134}});
    for (const FitWay way : {FitWay::Minimiser, FitWay::Direct}) {
        const RunResult run = RunBy(table, way);
        ASSERT_TRUE(run.unequal);
        EXPECT_EQ(run.unequal->kind, MaximumKind::Interior);
        EXPECT_TRUE(run.unequal->polished());
        EXPECT_NEAR(run.unequal->negLogLik, 852.661288502956L, 1e-9L);
        EXPECT_NEAR(run.unequal->sigmaS, 190.9765L, 1e-3L);
        EXPECT_NEAR(SigmaGrowthInfimum(run.data), 852.66132775L, 1e-7L);
    }
}

// Where the minimiser uses up its work, the trust-region search finishes the
// fit and the account says why the minimiser's point did not count.
TEST(DirectWay, TheMinimisersBoundIsNamedWhereTheSearchFinishesTheFit) {
    const RunResult run = RunBy(Rows({{5, 95, 40, 1466},
                                      {240, 3357, 2323, 1294},
                                      {0, 70, 75, 25},
                                      {50, 50, 629, 0},
                                      {0, 25, 3196, 2399},
                                      {0, 10, 99, 1515}}),
                                FitWay::Minimiser);
    ASSERT_TRUE(run.unequal);
    EXPECT_EQ(run.unequal->kind, MaximumKind::Interior);
    EXPECT_TRUE(run.unequal->otherWay);
    EXPECT_EQ(run.unequal->evaluations, kMinimiserWork / 8);
    EXPECT_NE(std::find(run.warnings.begin(), run.warnings.end(),
                        "Unequal variance: The minimiser did not reach the maximum (it did not converge within 187500 "
                        "evaluations); it was reached by trust-region Newton steps from the rows' deviates."),
              run.warnings.end());
}

// Where sigma_s grows without bound, both ways end on the table's own point
// on the way to the supremum, within 1e-6 of it, and say so; the minimiser
// once stopped 1.4 below it. What they show is where that way goes: mu_s
// and sigma_s at ∞, and the finite limits. Every row of these tables takes
// the common hit rate there, whose best value is the pooled hit rate (the
// binomial maximum), so Az tends to it, a to its deviate.
struct GrowingSigmaCase : test::NamedCase {
    CountTable table;
    Real pooledHitRate = 0.0L;
    Real lastCriterionLimit = 0.0L;  // of the last row
};

class GrowingSigma : public testing::TestWithParam<GrowingSigmaCase> {};

TEST_P(GrowingSigma, BothWaysEndWithinAMillionthOfTheSupremum) {
    for (const FitWay way : {FitWay::Minimiser, FitWay::Direct}) {
        const RunResult run = RunBy(GetParam().table, way);
        ASSERT_FALSE(run.error);
        ASSERT_TRUE(run.unequal);
        EXPECT_EQ(run.unequal->kind, MaximumKind::SigmaUnbounded);
        EXPECT_FALSE(run.unequal->polished());
        const Real supremum = GrowingSigmaInfimumByGrid(run.data);
        EXPECT_NEAR(run.unequal->negLogLik, supremum, 1e-6L * supremum);
        EXPECT_NE(std::find(run.warnings.begin(), run.warnings.end(),
                            "Unequal variance: The likelihood has no maximum (sigma_s grows without bound); the "
                            "estimates are a point on the way to its supremum."),
                  run.warnings.end());
        ASSERT_TRUE(run.unequalReport && run.statistics);
        EXPECT_EQ(run.unequalReport->muLine, "mu_s    = INF");
        EXPECT_EQ(run.unequalReport->sigmaLine, "sigma_s = INF");
        const ModelStatistics& limits = run.statistics->unequal.statistics;
        EXPECT_NEAR(limits.az.value, GetParam().pooledHitRate, 1e-15L);
        EXPECT_NEAR(NormalCdf(limits.a.value), GetParam().pooledHitRate, 1e-15L);
        EXPECT_EQ(limits.b.value, 0.0L);
        EXPECT_NEAR(limits.dA.value, std::sqrt(2.0L) * limits.a.value, 1e-18L);
        EXPECT_TRUE(std::isinf(limits.muS.value) && std::isinf(limits.sigmaS.value));
        EXPECT_EQ(limits.lambda.back().value, GetParam().lastCriterionLimit);
        EXPECT_EQ(run.unequal->lambda.size(), limits.lambda.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GrowingSigma,
    testing::Values(GrowingSigmaCase{{"Flattening"},
                                     Rows({{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}}),
                                     120.0L / 220.0L,
                                     -InverseNormal(0.3L)},
                    // Its last row has no false alarms: its criterion slides on to +∞.
                    GrowingSigmaCase{{"FlatteningWithARowWithoutFalseAlarms"},
                                     Rows({{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}, {0, 50, 30, 20}}),
                                     150.0L / 270.0L,
                                     std::numeric_limits<Real>::infinity()},
                    GrowingSigmaCase{{"SixRowsTheMinimiserStoppedBelow"},
                                     Rows({{4, 23, 134, 39},
                                           {13, 33, 113, 34},
                                           {7, 16, 131, 50},
                                           {8, 13, 86, 33},
                                           {21, 76, 541, 188},
                                           {20, 72, 84, 31}}),
                                     1089.0L / 1464.0L,
                                     -InverseNormal(20.0L / 92.0L)}),
    test::CaseName{});

}  // namespace
}  // namespace quillon
