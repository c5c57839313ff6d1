// The rating fits against the edges of their own likelihood: the class of
// each fit, its sentence and its objective by both ways on tables whose
// edges once were misread, and on random rating tables the supremum that a
// search of every edge finds, which no fit may end below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/rating/rating_analysis.h"
#include "model/inverse_normal.h"
#include "model/likelihood.h"
#include "tests/rating/rating_tables.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

using test::TableOf;

// How close a point on the way to a supremum comes to it, relative.
constexpr Real kOnTheWay = 1e-6L;
// How close two maxima of one likelihood, or a maximum and its reference
// (boundary_reference.py, in doubles), agree, relative.
constexpr Real kSameMaximum = 1e-9L;

constexpr const char* kSeparated =
    "The likelihood has no maximum: mu_s runs off (the rates are separated); the estimates are a point on the way "
    "to its supremum.";
constexpr const char* kSigmaGrows =
    "The likelihood has no maximum (sigma_s grows without bound); the estimates are a point on the way to its "
    "supremum.";
constexpr const char* kFloor = "sigma_s falls to its floor 0.001: the maximum lies on the edge of its range.";
constexpr const char* kNoneFinite =
    "Every Noise trial fell into one rating category, so none of the estimates is finite (the likelihood keeps "
    "rising as they run off).";
constexpr const char* kMuRunsOff =
    "Every Signal trial fell into one rating category, so mu_s has no finite estimate (the likelihood keeps rising "
    "as it runs off).";

// One model's fit as it should end: its class, its sentences and its
// objective (the supremum, by tests/rating/boundary_reference.py).
struct ExpectedFit {
    MaximumKind kind;
    std::vector<std::string> sentences;
    Real negLogLik;
};

struct BoundaryCase : test::NamedCase {
    FitData data;
    ExpectedFit equal;
    ExpectedFit unequal;
};

const BoundaryCase kCases[] = {
    // Every Noise trial below the categories of the Signal trials: once a
    // ridge (equal) and a growing sigma_s (unequal), or sigma_s on its floor
    // ten million units of log-likelihood below.
    {{"SeparatedOnceARidge"},
     TableOf({{13, 4, 4, 0}, {0, 17, 4, 0}, {0, 17, 2, 2}}),
     {MaximumKind::Separation, {kSeparated}, 12.047696479715915L},
     {MaximumKind::Separation, {kSeparated}, 12.047696479715915L}},
    // The two ways once ended 1e-3 apart in the log-likelihood on a ridge.
    {{"FiveRowsSeparated"},
     TableOf({{19, 2, 21, 0}, {0, 21, 18, 3}, {0, 21, 14, 7}, {0, 21, 14, 7}, {0, 21, 12, 9}}),
     {MaximumKind::Separation, {kSeparated}, 30.49311895004172L},
     {MaximumKind::Separation, {kSeparated}, 30.49311895004172L}},
    // The Signal trials below every Noise trial: mu_s runs off downwards.
    {{"SeparatedDownwards"},
     TableOf({{15, 0, 3, 7}, {15, 0, 0, 10}, {5, 10, 0, 10}}),
     {MaximumKind::Separation, {kSeparated}, 15.65635554497113L},
     {MaximumKind::Separation, {kSeparated}, 15.65635554497113L}},
    // Once sigma_s on its floor: the Noise trials reach the category where
    // the Signal trials start.
    {{"SeparatedOnceTheFloor"},
     TableOf({{123, 2, 180, 0}, {119, 6, 180, 0}, {117, 8, 180, 0}, {115, 10, 180, 0}, {0, 125, 160, 20}}),
     {MaximumKind::Separation, {kSeparated}, 110.95773912492041L},
     {MaximumKind::Separation, {kSeparated}, 110.95773912492041L}},
    // Every Signal trial in the top category: the point polished from a
    // start once stood for the supremum, 27 units of log-likelihood below it.
    {{"SignalInTheTopCategory"},
     TableOf({{96, 11, 75, 0}, {27, 80, 75, 0}, {24, 83, 75, 0}}),
     {MaximumKind::Separation, {kMuRunsOff}, 101.89335967507597L},
     {MaximumKind::Separation, {kMuRunsOff}, 101.89335967507597L}},
    // The Noise trials in two neighbouring categories: the line turns flat
    // between them and the criterion above runs off (once a ridge).
    {{"SigmaGrowsOverNeighbouringNoise"},
     TableOf({{13, 63, 21, 24}, {0, 76, 1, 44}}),
     {MaximumKind::Interior, {}, 70.02087284846742L},
     {MaximumKind::SigmaUnbounded, {kSigmaGrows}, 69.8857790923285L}},
    {{"SigmaGrowsPastEmptySignalCategories"},
     TableOf({{114, 73, 17, 2}, {0, 187, 12, 7}, {0, 187, 12, 7}, {0, 187, 11, 8}}),
     {MaximumKind::Interior, {}, 152.917898708405L},
     {MaximumKind::SigmaUnbounded, {kSigmaGrows}, 145.22115771109256L}},
    // Every Noise trial in one inner category: the equal-variance fit has a
    // maximum (it was told none of its estimates is finite, and ended 2.75
    // below it by the direct way); the unequal one has none.
    {{"NoiseInOneInnerCategory"},
     TableOf({{6, 0, 33, 3}, {6, 0, 32, 4}, {6, 0, 32, 4}, {0, 6, 12, 24}, {0, 6, 10, 26}}),
     {MaximumKind::Interior, {}, 44.204806365009006L},
     {MaximumKind::Separation, {kNoneFinite}, 41.38405415627546L}},
    // The Signal trials in two neighbouring categories: on the floor the
    // criterion between them splits them exactly.
    {{"FloorSplitsNeighbouringSignal"},
     TableOf({{38, 4, 32, 0}, {17, 25, 32, 0}, {1, 41, 2, 30}, {0, 42, 0, 32}, {0, 42, 0, 32}, {0, 42, 0, 32}}),
     {MaximumKind::Interior, {}, 54.976707637936705L},
     {MaximumKind::SigmaAtFloor, {kFloor}, 50.62188885400021L}},
};

void PrintTo(const BoundaryCase& c, std::ostream* out) { *out << c.name; }

std::string WayName(FitWay way) { return way == FitWay::Direct ? "direct" : "minimiser"; }

RatingAnalysis AnalyseBy(const FitData& data, FitWay way) {
    const FitSettings settings{nullptr, 1, way};
    RatingOutcome outcome = AnalyseRating(data, settings, settings);
    EXPECT_FALSE(outcome.notRatingReason.has_value());
    return std::move(outcome.analysis).value();
}

void ExpectFit(const RatingModelFit& fit, const ExpectedFit& expected, const std::string& label) {
    EXPECT_EQ(fit.kind, expected.kind) << label;
    EXPECT_EQ(English(fit.polish.notes), expected.sentences) << label;
    const Real margin = (IsMaximum(expected.kind) ? kSameMaximum : kOnTheWay) * expected.negLogLik;
    EXPECT_NEAR(fit.negLogLik, expected.negLogLik, margin) << label;
    if (!IsMaximum(expected.kind)) {
        EXPECT_FALSE(fit.polished()) << label;
    }
}

class RatingBoundaryCases : public testing::TestWithParam<BoundaryCase> {};

TEST_P(RatingBoundaryCases, EndInTheClassAndAtTheHeightOfTheSupremumBothWays) {
    const BoundaryCase& c = GetParam();
    for (const FitWay way : {FitWay::Direct, FitWay::Minimiser}) {
        const RatingAnalysis a = AnalyseBy(c.data, way);
        ExpectFit(a.equal, c.equal, std::string(c.name) + " equal, " + WayName(way));
        ExpectFit(a.unequal, c.unequal, std::string(c.name) + " unequal, " + WayName(way));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, RatingBoundaryCases, testing::ValuesIn(kCases), test::CaseName{});

// ---- Random rating tables against every edge of their likelihood ----

// The saturated objective, and which edges of the likelihood reach it: every
// face at infinity tried in turn, whatever the counts. As mu_s runs off past
// split rank k upwards, the Noise trials keep the categories 0..k and the
// Signal trials k..D (downwards the mirror); as sigma_s grows with the
// criteria of ranks j+1..k finite (j < k), the Noise trials keep the
// categories j..k and the Signal trials all but those strictly between. A
// face reaches the saturated objective where no trial lies in a category
// it empties.
struct Edges {
    Real saturated = 0.0L;
    bool separated = false;   // some face of mu_s running off
    bool flatLine = false;    // some face of the growing sigma_s
    bool emptyCategory = false;
};

bool NoneIn(const std::vector<Real>& counts, int from, int to) {
    for (int c = std::max(from, 0); c <= to && c < static_cast<int>(counts.size()); ++c) {
        if (counts[c] > 0.0L) return false;
    }
    return true;
}

Edges EdgesOf(const RatingTable& table) {
    const std::vector<Real>& noise = table.noiseCategories;
    const std::vector<Real>& signal = table.signalCategories;
    const int d = table.criterionCount;
    Edges edges;
    for (const std::vector<Real>* counts : {&noise, &signal}) {
        Real total = 0.0L;
        for (const Real n : *counts) total += n;
        for (const Real n : *counts) {
            edges.saturated -= CountLogTerm(n, n / total);
            edges.emptyCategory = edges.emptyCategory || !(n > 0.0L);
        }
    }
    for (int k = 0; k <= d; ++k) {
        const bool up = NoneIn(noise, k + 1, d) && NoneIn(signal, 0, k - 1);
        const bool down = NoneIn(noise, 0, k - 1) && NoneIn(signal, k + 1, d);
        edges.separated = edges.separated || up || down;
    }
    for (int j = 0; j < d; ++j) {
        for (int k = j + 1; k <= d; ++k) {
            const bool fits = NoneIn(noise, 0, j - 1) && NoneIn(noise, k + 1, d) && NoneIn(signal, j + 1, k - 1);
            edges.flatLine = edges.flatLine || fits;
        }
    }
    return edges;
}

// A rating experiment drawn from a seed: 2 to 8 criteria over -2..4, mu_s
// 0..5, sigma_s 0.2..3, 5 to 200 trials of each kind (one table in five up
// to 2000), every trial rated by where its draw falls; the rows cumulated,
// laxest criterion first. Uniform draws are made from the bits themselves,
// so the same seed gives the same table everywhere.
class RatingDraws {
public:
    explicit RatingDraws(std::uint64_t seed) : bits_(seed) {}
    Real Uniform() { return (static_cast<Real>(bits_() >> 11) + 0.5L) / 9007199254740992.0L; }
    Real Between(Real low, Real high) { return low + (high - low) * Uniform(); }
    int Count(int low, int high) { return low + static_cast<int>(Uniform() * (high - low + 1)); }

private:
    std::mt19937_64 bits_;
};

FitData RandomRatingTable(std::uint64_t seed) {
    RatingDraws draw(seed);
    std::vector<Real> criteria(static_cast<std::size_t>(draw.Count(2, 8)));
    for (Real& c : criteria) c = draw.Between(-2.0L, 4.0L);
    std::sort(criteria.begin(), criteria.end());
    const Real mu = draw.Between(0.0L, 5.0L);
    const Real sigma = draw.Between(0.2L, 3.0L);
    const int most = draw.Uniform() < 0.2L ? 2000 : 200;
    const auto yesCounts = [&](Real centre, Real spread) {
        std::vector<Real> yes(criteria.size());
        const int trials = draw.Count(5, most);
        for (int t = 0; t < trials; ++t) {
            const Real x = centre + spread * InverseNormal(draw.Uniform());
            for (std::size_t i = 0; i < criteria.size(); ++i) yes[i] += x > criteria[i] ? 1.0L : 0.0L;
        }
        return std::pair{yes, static_cast<Real>(trials)};
    };
    const auto [noiseYes, noiseTrials] = yesCounts(0.0L, 1.0L);
    const auto [signalYes, signalTrials] = yesCounts(mu, sigma);
    FitData data;
    data.NData = static_cast<int>(criteria.size());
    data.Resize(data.NData + 1);
    for (int i = 1; i <= data.NData; ++i) {
        data.YesNoise[i] = noiseYes[i - 1];
        data.NoNoise[i] = noiseTrials - noiseYes[i - 1];
        data.YesSignal[i] = signalYes[i - 1];
        data.NoSignal[i] = signalTrials - signalYes[i - 1];
    }
    return data;
}

std::string TableText(const FitData& data) {
    std::string text;
    for (int i = 1; i <= data.NData; ++i) {
        text += std::to_string(static_cast<long long>(data.YesNoise[i])) + "," +
                std::to_string(static_cast<long long>(data.NoNoise[i])) + "," +
                std::to_string(static_cast<long long>(data.YesSignal[i])) + "," +
                std::to_string(static_cast<long long>(data.NoSignal[i])) + (i < data.NData ? " / " : "");
    }
    return text;
}

// The edges a model can reach: the flat line only with sigma_s free; the
// Noise trials in one category at an end let every estimate run off too.
void ExpectTrueToTheEdges(const RatingModelFit& fit, const Edges& edges, bool sigmaFree, const std::string& label) {
    EXPECT_GE(fit.negLogLik, edges.saturated * (1.0L - kSameMaximum)) << label << ": beyond the saturated model";
    const bool reached = edges.separated || (sigmaFree && edges.flatLine);
    if (!reached) {
        EXPECT_TRUE(IsMaximum(fit.kind)) << label << ": every edge falls, so there is a maximum; kind "
                                         << static_cast<int>(fit.kind);
        // On the floor the likelihood may be flat to rounding along mu_s
        // (every Signal trial in one category): no polish converges there.
        EXPECT_TRUE(fit.polished() || fit.kind == MaximumKind::SigmaAtFloor) << label;
        return;
    }
    if (!edges.emptyCategory) {
        // No empty category: the saturated model is reached inside too (one
        // criterion left, a ridge of exact fits).
        EXPECT_EQ(fit.kind, MaximumKind::Ridge) << label;
    } else {
        const MaximumKind kind = edges.separated ? MaximumKind::Separation : MaximumKind::SigmaUnbounded;
        const bool everyEstimateRunsOff = fit.kind == MaximumKind::Separation && sigmaFree && edges.flatLine;
        EXPECT_TRUE(fit.kind == kind || everyEstimateRunsOff) << label << ": kind " << static_cast<int>(fit.kind);
        EXPECT_FALSE(fit.polished()) << label;
    }
    EXPECT_LE(fit.negLogLik, edges.saturated * (1.0L + kOnTheWay)) << label << ": below the supremum";
}

// Tables drawn by each way; the minimiser's way costs far more.
constexpr std::uint64_t kDirectTables = 600;
constexpr std::uint64_t kMinimiserTables = 80;
constexpr std::uint64_t kFirstSeed = 20270104;

void CheckRandomTables(FitWay way, std::uint64_t count) {
    int rating = 0;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + count; ++seed) {
        const FitData data = RandomRatingTable(seed);
        const FitSettings settings{nullptr, 1, way};
        const RatingOutcome outcome = AnalyseRating(data, settings, settings);
        if (!outcome.analysis) continue;  // every draw above the same criteria
        ++rating;
        const RatingAnalysis& a = *outcome.analysis;
        const Edges edges = EdgesOf(a.table);
        const std::string label = WayName(way) + ", seed " + std::to_string(seed) + ": " + TableText(data);
        ExpectTrueToTheEdges(a.equal, edges, false, label + ", equal");
        ExpectTrueToTheEdges(a.unequal, edges, true, label + ", unequal");
        EXPECT_LE(a.unequal.negLogLik, a.equal.negLogLik * (1.0L + kSameMaximum))
            << label << ": the unequal-variance fit below the equal-variance one";
    }
    // The draws are fixed: most tables are rating data.
    EXPECT_GT(rating, static_cast<int>(count) * 3 / 4);
}

TEST(RandomRatingTables, NoFitEndsBelowTheSupremumOfTheEdgesByTheDirectWay) {
    CheckRandomTables(FitWay::Direct, kDirectTables);
}

TEST(RandomRatingTables, NoFitEndsBelowTheSupremumOfTheEdgesByTheMinimisersWay) {
    CheckRandomTables(FitWay::Minimiser, kMinimiserTables);
}

}  // namespace
}  // namespace quillon
