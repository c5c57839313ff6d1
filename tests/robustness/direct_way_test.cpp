// The direct way (no minimiser: quillon-fit --fast) against the minimiser's
// run: where the likelihood has a maximum, the same estimates, statistics
// and warnings; where it has none, the same class and cause.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/run/analysis_run.h"
#include "tests/robustness/random_table.h"

namespace quillon {
namespace {

// How far the two ways' estimates may lie apart, relative to the estimate's
// size (at least 1).
constexpr Real kSameEstimate = 1e-9L;

// Random tables compared; each costs one run of the minimiser.
constexpr int kRandomTables = 60;

RunResult RunBy(const CountTable& table, FitWay way) {
    RunSettings settings;
    settings.equal = {nullptr, 1, way};
    settings.unequal = {nullptr, 1, way};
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

// Whether the classes of the two ways must agree: on the fixtures yes; on
// random tables with counts up to a million the likelihood may have several
// hills and ends (a maximum on sigma_s's floor, a runaway beside it), and
// two local methods from different starts may end on different ones.
enum class Classes { Same, MayDiffer };

void ExpectSameFit(const std::string& name, BinormalVariant variant, const RunResult& minimiser,
                   const RunResult& direct, Classes classes, int& differing) {
    const bool equal = variant == BinormalVariant::Equal;
    const std::optional<FitOutcome>& m = equal ? minimiser.equal : minimiser.unequal;
    const std::optional<FitOutcome>& d = equal ? direct.equal : direct.unequal;
    const std::string label = Label(name, variant);
    ASSERT_TRUE(d) << label << ": the direct way always has estimates";
    EXPECT_EQ(d->evaluations, 0u) << label;
    if (!m) {
        // The minimiser failed and no maximum exists: nothing to compare but the class.
        EXPECT_FALSE(IsMaximum(d->kind)) << label;
        return;
    }
    if (m->kind != d->kind) {
        ++differing;
        EXPECT_EQ(classes, Classes::MayDiffer)
            << label << ": kind " << static_cast<int>(m->kind) << " against " << static_cast<int>(d->kind);
        return;
    }
    if (m->kind == MaximumKind::Ridge) {
        EXPECT_TRUE(Same(m->negLogLik, d->negLogLik)) << label << ": every point of a ridge is as likely";
    }
    if (!IsMaximum(m->kind)) return;
    // Counts up to a million put some maxima deep in a tail, where the
    // objective is flat to its resolution over a span of 1e-6 in the
    // estimates: there the two ways agree on the likelihood.
    if (classes == Classes::MayDiffer) {
        EXPECT_TRUE(Same(m->negLogLik, d->negLogLik)) << label << ": " << m->negLogLik << " against " << d->negLogLik;
        return;
    }
    EXPECT_TRUE(Same(m->muS, d->muS)) << label << ": mu_s " << m->muS << " against " << d->muS;
    EXPECT_TRUE(Same(m->sigmaS, d->sigmaS)) << label << ": sigma_s " << m->sigmaS << " against " << d->sigmaS;
    ASSERT_EQ(m->lambda.size(), d->lambda.size());
    for (std::size_t i = 0; i < m->lambda.size(); ++i) {
        EXPECT_TRUE(Same(m->lambda[i], d->lambda[i]))
            << label << ": lambda " << i + 1 << " " << m->lambda[i] << " against " << d->lambda[i];
    }
    EXPECT_TRUE(Same(m->negLogLik, d->negLogLik)) << label;
}

// Returns the number of fits whose classes differ.
int ExpectSameRun(const std::string& name, const CountTable& table, Classes classes = Classes::Same) {
    const RunResult minimiser = RunBy(table, FitWay::Minimiser);
    const RunResult direct = RunBy(table, FitWay::Direct);
    EXPECT_EQ(minimiser.drawingStarted, direct.drawingStarted) << name;
    int differing = 0;
    if (!minimiser.drawingStarted) return differing;  // an invalid table: both fail the same way
    ExpectSameFit(name, BinormalVariant::Equal, minimiser, direct, classes, differing);
    if (minimiser.equal && minimiser.unequal) {
        ExpectSameFit(name, BinormalVariant::Unequal, minimiser, direct, classes, differing);
    }
    if (minimiser.error || differing > 0 || classes == Classes::MayDiffer) return differing;
    EXPECT_EQ(ComparableWarnings(minimiser.warnings), ComparableWarnings(direct.warnings)) << name;
    EXPECT_TRUE(minimiser.statistics && direct.statistics) << name;
    if (!minimiser.statistics || !direct.statistics) return differing;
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
    return differing;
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

struct Fixture {
    const char* name;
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
    {"InvalidCell", CountTable{{"20", "x", "60", "40"}}},
};

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

class DirectWayFixtures : public testing::TestWithParam<Fixture> {};

TEST_P(DirectWayFixtures, ReachesWhatTheMinimisersWayReaches) { ExpectSameRun(GetParam().name, GetParam().table); }

INSTANTIATE_TEST_SUITE_P(Tables, DirectWayFixtures, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) { return info.param.name; });

// Where both ways reach a maximum it is as likely; how often the classes
// differ goes to the log.
TEST(DirectWay, RandomTablesReachWhatTheMinimisersWayReaches) {
    int differing = 0;
    for (int seed = 1; seed <= kRandomTables; ++seed) {
        const CountTable table = RandomTable(static_cast<std::uint64_t>(seed));
        differing +=
            ExpectSameRun("table " + std::to_string(seed) + "\n" + TableText(table), table, Classes::MayDiffer);
    }
    std::printf("%d of %d random tables' fits end in another class on the direct way\n", differing, 2 * kRandomTables);
}

// Without a maximum there is no minimiser's point to keep: the account says
// which point the estimates are.
TEST(DirectWay, SaysWhereTheSearchStoppedWithoutAMaximum) {
    const RunResult direct = RunBy(Rows({{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}}), FitWay::Direct);
    ASSERT_FALSE(direct.error);
    ASSERT_TRUE(direct.unequal);
    EXPECT_EQ(direct.unequal->kind, MaximumKind::SigmaUnbounded);
    EXPECT_NE(std::find(direct.warnings.begin(), direct.warnings.end(),
                        "Unequal variance: The likelihood has no maximum (sigma_s grows without bound); the "
                        "estimates are where the search stopped."),
              direct.warnings.end());
}

}  // namespace
}  // namespace quillon
