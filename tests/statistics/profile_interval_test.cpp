#include "analysis/statistics/profile_interval.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/minima.hpp>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/statistics/model_statistics.h"
#include "analysis/statistics/run_statistics.h"
#include "model/normal.h"
#include "tests/support/reference_tables.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using test::TableOf;
using test::VectorOf;

// The ends are found to 1e-7 in the quantity by Newton's method, which
// leaves the deviance there far closer to the bound than this.
constexpr Real kDevianceAtEnd = 1e-6L;

// The search's inner maxima are within about 1e-10 of the objective's
// maximum (twice that in the deviance).
constexpr Real kSearchDevianceError = 1e-9L;

// The maximum of a model on a table, by the other way to it and the polish.
PolishResult MaximumOf(const YesNoObjective& objective) {
    RealVector start;
    int j = 1;
    start[j++] = 1.0L;
    if (objective.sigmaFree()) start[j++] = 1.0L;
    for (int i = 1; i <= objective.criterionCount(); ++i) start[j++] = 0.5L;
    return PolishMaximum(objective, TrustRegionSearch(objective, objective.atLimits(start)).x);
}

// -below·ln Φ(z) - above·ln(1 - Φ(z)): one binomial's share of the objective.
Real Binomial(Real below, Real above, Real z) {
    return -below * std::log(NormalCdf(z)) - above * std::log(1.0L - NormalCdf(z));
}

// Its minimum, at Φ(z) = below / (below + above).
Real BinomialMinimum(Real below, Real above) {
    const boost::math::normal_distribution<Real> standard;
    return Binomial(below, above, boost::math::quantile(standard, below / (below + above)));
}

TEST(ProfileInterval, OneRowEqualVarianceMatchesTheTwoBinomialProfiles) {
    // One row, equal variance: lambda fits the Noise binomial, lambda - mu_s
    // the Signal binomial, both exactly at the maximum. Holding mu_s, the
    // profile is the best lambda for the sum of the two binomials; holding
    // lambda, mu_s still fits the Signal binomial exactly, so the profile is
    // the Noise binomial's alone.
    const Real yesNoise = 30, noNoise = 70, yesSignal = 60, noSignal = 40;
    const FitData data = TableOf({{yesNoise, noNoise, yesSignal, noSignal}});
    const YesNoObjective objective(data, BinormalVariant::Equal);
    const PolishResult fit = MaximumOf(objective);
    ASSERT_TRUE(fit.polished());
    const ModelStatistics s = AssessFit(objective, fit);
    const Real minimum = BinomialMinimum(noNoise, yesNoise) + BinomialMinimum(noSignal, yesSignal);

    const auto muDeviance = [&](Real mu) {
        const auto sum = [&](Real lambda) {
            return Binomial(noNoise, yesNoise, lambda) + Binomial(noSignal, yesSignal, lambda - mu);
        };
        const auto best = boost::math::tools::brent_find_minima(sum, -10.0L, 10.0L, 60);
        return 2.0L * (best.second - minimum);
    };
    const auto lambdaDeviance = [&](Real lambda) {
        return 2.0L * (Binomial(noNoise, yesNoise, lambda) - BinomialMinimum(noNoise, yesNoise));
    };
    const std::vector<std::pair<const Estimate*, std::function<Real(Real)>>> cases = {{&s.muS, muDeviance},
                                                                                      {&s.lambda[0], lambdaDeviance}};
    for (const auto& [estimate, deviance] : cases) {
        ASSERT_TRUE(estimate->profile95 && estimate->profile95->lower && estimate->profile95->upper);
        EXPECT_LT(*estimate->profile95->lower, estimate->value);
        EXPECT_GT(*estimate->profile95->upper, estimate->value);
        EXPECT_NEAR(deviance(*estimate->profile95->lower), kProfileDevianceBound, kDevianceAtEnd);
        EXPECT_NEAR(deviance(*estimate->profile95->upper), kProfileDevianceBound, kDevianceAtEnd);
    }
    // a and d_a are mu_s for equal variance, and Az = Φ(d_a / √2) follows it.
    EXPECT_EQ(s.a.profile95->lower, s.muS.profile95->lower);
    EXPECT_EQ(s.dA.profile95->upper, s.muS.profile95->upper);
    EXPECT_NEAR(*s.az.profile95->upper, NormalCdf(*s.muS.profile95->upper / std::sqrt(2.0L)), 1e-15L);
    EXPECT_FALSE(s.sigmaS.profile95.has_value());
    EXPECT_FALSE(s.b.profile95.has_value());
}

// The profile deviance at each found end is the bound, with the inner
// maximum there polished to the rounding level of its gradient; and the
// search's own inner maximum, which stops a small step short and takes the
// last step from the quadratic model, gives the same deviance.
void ExpectEndsOnTheBound(const BinormalObjective& model, const PolishResult& fit, ProfileTarget target,
                          const std::optional<ProfileInterval>& interval, const std::string& what) {
    ASSERT_TRUE(interval.has_value()) << what;
    const ProfiledObjective objective(model, target);
    // Newton's steps start where the maximum's tangent predicts the inner
    // maximum, as the search's do.
    const std::optional<ProfilePoint> maximum = ProfileAt(objective, fit.value, objective.fromModel(fit.x));
    ASSERT_TRUE(maximum.has_value()) << what;
    for (const std::optional<Real>& end : {interval->lower, interval->upper}) {
        if (!end) continue;
        const RealVector start = maximum->startFor(objective, *end);
        const PolishResult inner = PolishMaximum(objective, start);
        ASSERT_TRUE(inner.polished()) << what;
        const Real deviance = 2.0L * (inner.value - fit.value);
        EXPECT_NEAR(deviance, kProfileDevianceBound, kDevianceAtEnd) << what << " at " << *end;
        const std::optional<ProfilePoint> at = ProfileAt(objective, fit.value, start);
        ASSERT_TRUE(at.has_value()) << what;
        EXPECT_NEAR(at->deviance, deviance, kSearchDevianceError) << what << " at " << *end;
    }
}

struct Quantity {
    const char* name;
    ProfileTarget target;
    const Estimate* Of(const ModelStatistics& s) const {
        switch (target.quantity) {
            case ProfiledQuantity::MuS: return &s.muS;
            case ProfiledQuantity::SigmaS: return &s.sigmaS;
            case ProfiledQuantity::A: return &s.a;
            case ProfiledQuantity::DA: return &s.dA;
            case ProfiledQuantity::Criterion: return &s.lambda[static_cast<std::size_t>(target.criterion) - 1];
        }
        return nullptr;
    }
};

TEST(ProfileInterval, EndsLieOnTheDevianceBoundWithTheInnerMaximumReached) {
    const FitData data = test::WideSignalTable();
    for (const BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
        const YesNoObjective objective(data, variant);
        const PolishResult fit = MaximumOf(objective);
        ASSERT_TRUE(fit.polished());
        const ModelStatistics s = AssessFit(objective, fit);
        std::vector<Quantity> quantities = {{"mu_s", {ProfiledQuantity::MuS}},
                                            {"lambda 2", {ProfiledQuantity::Criterion, 2}}};
        if (variant == BinormalVariant::Unequal) {
            quantities.push_back({"sigma_s", {ProfiledQuantity::SigmaS}});
            quantities.push_back({"a", {ProfiledQuantity::A}});
            quantities.push_back({"d_a", {ProfiledQuantity::DA}});
        }
        for (const Quantity& q : quantities) {
            const Estimate& estimate = *q.Of(s);
            const std::string what = std::string(q.name) + (variant == BinormalVariant::Equal ? " equal" : " unequal");
            ExpectEndsOnTheBound(objective, fit, q.target, estimate.profile95, what);
            // Every end is found on this table, around the estimate, and
            // near the Wald interval of its 600 trials per row.
            ASSERT_TRUE(estimate.profile95->lower && estimate.profile95->upper) << what;
            EXPECT_LT(*estimate.profile95->lower, estimate.value) << what;
            EXPECT_GT(*estimate.profile95->upper, estimate.value) << what;
            const Real width = estimate.ci95->upper - estimate.ci95->lower;
            EXPECT_NEAR(*estimate.profile95->lower, estimate.ci95->lower, 0.2L * width) << what;
            EXPECT_NEAR(*estimate.profile95->upper, estimate.ci95->upper, 0.2L * width) << what;
        }
        // b = 1/sigma_s and Az = Φ(d_a/√2) follow their quantities' ends.
        if (variant == BinormalVariant::Unequal) {
            EXPECT_NEAR(*s.b.profile95->lower, 1.0L / *s.sigmaS.profile95->upper, 1e-15L);
            EXPECT_NEAR(*s.b.profile95->upper, 1.0L / *s.sigmaS.profile95->lower, 1e-15L);
        }
        EXPECT_NEAR(*s.az.profile95->lower, NormalCdf(*s.dA.profile95->lower / std::sqrt(2.0L)), 1e-15L);
    }
}

TEST(ProfileInterval, EachEndIsFoundOnItsOwnSideOfASkewedLikelihood) {
    // mu_s's Wald end below the estimate lies far outside the bound, so
    // Newton's step from the first trial there points back past the
    // estimate: the search must still end below it, at the lower root.
    const FitData data = TableOf({{6, 110, 3, 53}, {0, 47, 3, 40}, {25, 6, 90, 0}, {1, 50, 0, 9}, {49, 6, 23, 0}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const PolishResult fit = MaximumOf(objective);
    ASSERT_TRUE(fit.polished());
    const ModelStatistics s = AssessFit(objective, fit);
    ASSERT_TRUE(s.muS.profile95 && s.muS.profile95->lower);
    const std::vector<const Estimate*> estimates = {&s.muS, &s.sigmaS, &s.a, &s.dA, &s.lambda[0], &s.lambda[1],
                                                    &s.lambda[2], &s.lambda[3], &s.lambda[4]};
    for (const Estimate* estimate : estimates) {
        if (!estimate->profile95) continue;
        if (estimate->profile95->lower) {
            EXPECT_LT(*estimate->profile95->lower, estimate->value);
        }
        if (estimate->profile95->upper) {
            EXPECT_GT(*estimate->profile95->upper, estimate->value);
        }
    }
}

TEST(ProfileInterval, AnEndIsOpenWhereTheLikelihoodStaysWithinTheBound) {
    // Two rows whose points lie nearly level: the likelihood stays within
    // the bound as sigma_s (and mu_s with it) grows without end, while a
    // Wald interval would reach below 0.
    const FitData data = TableOf({{20, 80, 70, 30}, {60, 40, 80, 20}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const PolishResult fit = MaximumOf(objective);
    ASSERT_TRUE(fit.polished());
    const ModelStatistics s = AssessFit(objective, fit);
    ASSERT_TRUE(s.sigmaS.ci95.has_value());
    EXPECT_LT(s.sigmaS.ci95->lower, 0.0L);
    ASSERT_TRUE(s.sigmaS.profile95.has_value());
    EXPECT_FALSE(s.sigmaS.profile95->upper.has_value());
    ASSERT_TRUE(s.sigmaS.profile95->lower.has_value());
    EXPECT_GT(*s.sigmaS.profile95->lower, BinormalObjective::sigmaFloor());
    EXPECT_FALSE(s.b.profile95->lower.has_value());
    ASSERT_TRUE(s.muS.profile95.has_value());
    EXPECT_FALSE(s.muS.profile95->upper.has_value());
    ExpectEndsOnTheBound(objective, fit, {ProfiledQuantity::SigmaS}, s.sigmaS.profile95, "sigma_s");
    ExpectEndsOnTheBound(objective, fit, {ProfiledQuantity::MuS}, s.muS.profile95, "mu_s");
    // Az's interval stays inside [0, 1] with both ends found.
    ASSERT_TRUE(s.az.profile95 && s.az.profile95->lower && s.az.profile95->upper);
    EXPECT_GT(*s.az.profile95->lower, 0.0L);
    EXPECT_LT(*s.az.profile95->upper, 1.0L);
}

TEST(ProfileInterval, SigmaOnItsFloorOpensTheLowerEndAndQualifiesTheTest) {
    // Both false-alarm rates 0.2: the unequal-variance maximum has sigma_s on
    // its floor, so its interval reaches down to the floor (open there).
    const FitData data = TableOf({{20, 80, 30, 70}, {20, 80, 80, 20}});
    const YesNoObjective equal(data, BinormalVariant::Equal);
    const YesNoObjective unequal(data, BinormalVariant::Unequal);
    const PolishResult unequalFit =
        PolishMaximum(unequal, test::BestCriteriaAndMeanFor(unequal, VectorOf({0.84L, 1e-3L, 0.84L, 0.84L})));
    ASSERT_TRUE(unequal.sigmaAtFloor(unequalFit.x));
    const RunStatistics run = AssessModels(equal, MaximumOf(equal), unequal, unequalFit);
    const ModelStatistics& s = run.unequal.statistics;
    ASSERT_TRUE(s.sigmaS.profile95.has_value());
    EXPECT_FALSE(s.sigmaS.profile95->lower.has_value());
    ASSERT_TRUE(s.sigmaS.profile95->upper.has_value());
    ExpectEndsOnTheBound(unequal, unequalFit, {ProfiledQuantity::SigmaS}, s.sigmaS.profile95, "sigma_s");
    ASSERT_TRUE(run.lrTest.has_value());
    EXPECT_NE(std::find(run.warnings.begin(), run.warnings.end(), kBoundaryTestNote), run.warnings.end());
    // An interior maximum says nothing of the kind.
    const FitData wide = test::WideSignalTable();
    const YesNoObjective wideEqual(wide, BinormalVariant::Equal);
    const YesNoObjective wideUnequal(wide, BinormalVariant::Unequal);
    const RunStatistics interior = AssessModels(wideEqual, MaximumOf(wideEqual), wideUnequal, MaximumOf(wideUnequal));
    EXPECT_EQ(std::find(interior.warnings.begin(), interior.warnings.end(), kBoundaryTestNote),
              interior.warnings.end());
}

TEST(ProfileInterval, NoneWithoutAPolishedMaximumOrForARunawayCriterion) {
    // One row, unequal variance: a ridge, no maximum to profile from.
    const FitData one = TableOf({{20, 80, 60, 40}});
    const YesNoObjective ridge(one, BinormalVariant::Unequal);
    const ModelStatistics none = AssessFit(ridge, PolishMaximum(ridge, VectorOf({1.0953L, 1.0002L, 0.8416L})));
    EXPECT_FALSE(none.muS.profile95.has_value());
    EXPECT_FALSE(none.az.profile95.has_value());
    // A row without YES answers sends its criterion to +∞: no interval for
    // it, the others as usual.
    const FitData zeros = TableOf({{30, 70, 60, 40}, {10, 90, 40, 60}, {0, 100, 0, 100}});
    const YesNoObjective objective(zeros, BinormalVariant::Equal);
    const PolishResult fit = MaximumOf(objective);
    ASSERT_TRUE(fit.polished());
    const ModelStatistics s = AssessFit(objective, fit);
    EXPECT_FALSE(s.lambda[2].profile95.has_value());
    ExpectEndsOnTheBound(objective, fit, {ProfiledQuantity::MuS}, s.muS.profile95, "mu_s");
    ExpectEndsOnTheBound(objective, fit, {ProfiledQuantity::Criterion, 1}, s.lambda[0].profile95, "lambda 1");
}

// Tables on which the polish cannot reach the inner maximum from the
// tangent's prediction on the way to an end: as a (or d_a, mu_s) moves one
// way, the inner maximum's sigma_s falls towards its floor like 1/a, and
// the tangent's straight line runs below the floor, where the Signal
// deviates are huge. The ends were found by brute force on the likelihood:
// for each held value, the criteria by Brent's method for each sigma_s (or
// mu_s) of a fine logarithmic grid up to 1e15, the best refined by Brent's
// method, and the end by bisection on that deviance; an open end keeps the
// deviance within the bound at the edge of the range.
struct ContinuedCase {
    const char* name;
    std::array<test::Counts, 2> rows;
    Quantity quantity;
    Real failsAt;  // where the polish fails from the maximum's tangent
    std::optional<Real> lower;
    std::optional<Real> upper;
};

// The search's ends are good to kProfileEndTolerance; the brute force took
// exact normal areas where the model's tails are approximate, which moves
// an end with sigma_s on its floor by up to about 5e-8.
constexpr Real kBruteForceEnd = 5e-7L;

TEST(ProfileInterval, AnEndPastAFailedPolishIsReachedByContinuation) {
    const std::vector<ContinuedCase> cases = {
        {"a, both ends open", {{{24, 16, 28, 12}, {18, 22, 25, 15}}}, {"a", {ProfiledQuantity::A}}, 0.05L,
         std::nullopt, std::nullopt},
        {"a, the lower end open", {{{29, 11, 29, 11}, {21, 19, 27, 13}}}, {"a", {ProfiledQuantity::A}}, -0.03L,
         std::nullopt, 0.807596160988L},
        {"d_a", {{{25, 15, 31, 9}, {22, 18, 30, 10}}}, {"d_a", {ProfiledQuantity::DA}}, -1.17L,
         -0.680932543152L, 1.440995852147L},
        {"mu_s", {{{7, 33, 17, 23}, {5, 35, 14, 26}}}, {"mu_s", {ProfiledQuantity::MuS}}, 2.11L, std::nullopt,
         1.364069036848L},
    };
    for (const ContinuedCase& c : cases) {
        const FitData data = TableOf({c.rows[0], c.rows[1]});
        const YesNoObjective objective(data, BinormalVariant::Unequal);
        const PolishResult fit = MaximumOf(objective);
        ASSERT_TRUE(fit.polished()) << c.name;
        const ProfiledObjective profiled(objective, c.quantity.target);
        const std::optional<ProfilePoint> maximum = ProfileAt(profiled, fit.value, profiled.fromModel(fit.x));
        ASSERT_TRUE(maximum.has_value()) << c.name;
        EXPECT_FALSE(ProfileAt(profiled, fit.value, maximum->startFor(profiled, c.failsAt)).has_value()) << c.name;

        const ModelStatistics s = AssessFit(objective, fit);
        const Estimate& estimate = *c.quantity.Of(s);
        ASSERT_TRUE(estimate.profile95.has_value()) << c.name;
        for (const auto& [found, expected] : {std::pair{estimate.profile95->lower, c.lower},
                                              std::pair{estimate.profile95->upper, c.upper}}) {
            ASSERT_EQ(found.has_value(), expected.has_value()) << c.name;
            if (expected) {
                EXPECT_NEAR(*found, *expected, kBruteForceEnd) << c.name;
            }
        }
    }
}

TEST(ProfileInterval, ABracketThatNewtonsStepsKeepCrossingIsHalved) {
    // d_a's profile above the estimate is nearly flat until sigma_s reaches
    // its floor, and steep after: Newton's steps from the inside and from the
    // outside end each land just short of the other end, and the bracket
    // stays as wide as it was. Halved, it closes on the end the brute force
    // finds (as in the tables above).
    const FitData data = TableOf({{5, 25, 8, 22}, {6, 24, 9, 21}, {4, 26, 10, 20}, {6, 24, 11, 19}});
    const YesNoObjective objective(data, BinormalVariant::Unequal);
    const PolishResult fit = MaximumOf(objective);
    ASSERT_TRUE(fit.polished());
    const ModelStatistics s = AssessFit(objective, fit);
    ASSERT_TRUE(s.dA.profile95 && s.dA.profile95->upper);
    EXPECT_NEAR(*s.dA.profile95->upper, 1.700238176212L, kBruteForceEnd);
}

// The floor branch of a's profile on a two-row table: sigma_s on its floor,
// mu_s = a·sigma_s, and each criterion where its row's hit rate puts it.
RealVector FloorStart(const std::array<Real, 2>& hitRates, Real a) {
    const boost::math::normal_distribution<Real> standard;
    const Real floor = BinormalObjective::sigmaFloor();
    RealVector x;
    x[1] = a;
    x[2] = 0.0L;  // t: sigma_s = t² + floor
    for (int i = 0; i < 2; ++i) x[3 + i] = a * floor - floor * boost::math::quantile(standard, hitRates[i]);
    return x;
}

// The profile of a for the unequal-variance model of a table, from its
// maximum; the members refer to one another, so it stays where it is made.
struct ProfileOfA {
    explicit ProfileOfA(FitData counts)
        : data(std::move(counts)),
          objective(data, BinormalVariant::Unequal),
          fit(MaximumOf(objective)),
          profiled(objective, {ProfiledQuantity::A}),
          maximum(ProfileAt(profiled, fit.value, profiled.fromModel(fit.x))) {}
    ProfileOfA(const ProfileOfA&) = delete;
    ProfileOfA& operator=(const ProfileOfA&) = delete;

    const FitData data;
    const YesNoObjective objective;
    const PolishResult fit;
    const ProfiledObjective profiled;
    const std::optional<ProfilePoint> maximum;
};

TEST(ProfileInterval, OnOneBranchTellsAStepAlongTheProfileFromAJumpToAnother) {
    // With a held near 1, this table's inner objective has two hills: sigma_s
    // on its floor (the pooled false-alarm rates cost a deviance of 1.71),
    // and sigma_s running off to infinity (the pooled hit rates, costing
    // more and more as a grows). The tangent from the maximum leads to the
    // second.
    const ProfileOfA profile(TableOf({{19, 21, 30, 10}, {24, 16, 31, 9}}));
    ASSERT_TRUE(profile.fit.polished() && profile.maximum.has_value());
    const ProfiledObjective& profiled = profile.profiled;
    const PolishResult& fit = profile.fit;
    const std::optional<ProfilePoint>& maximum = profile.maximum;
    const std::optional<ProfilePoint> floor = ProfileAt(profiled, fit.value, FloorStart({30.0L / 40, 31.0L / 40}, 1.0L));
    ASSERT_TRUE(floor.has_value());
    const std::optional<ProfilePoint> alongFloor = ProfileAt(profiled, fit.value, floor->startFor(profiled, 1.01L));
    const std::optional<ProfilePoint> runningOff = ProfileAt(profiled, fit.value, maximum->startFor(profiled, 1.01L));
    ASSERT_TRUE(alongFloor && runningOff);
    EXPECT_EQ(profiled.sigmaS(alongFloor->x), BinormalObjective::sigmaFloor());
    EXPECT_GT(profiled.sigmaS(runningOff->x), kRunawaySigma);
    EXPECT_GT(runningOff->deviance, alongFloor->deviance + 1.0L);
    EXPECT_TRUE(OnOneBranch(*floor, *alongFloor));
    EXPECT_FALSE(OnOneBranch(*floor, *runningOff));
    // The continuation from the maximum does not follow sigma_s off to
    // infinity either.
    int polishesLeft = 1000;
    EXPECT_FALSE(ContinueProfile(profiled, fit.value, *maximum, 1.01L, polishesLeft).has_value());
}

TEST(ProfileInterval, ContinuationReachesTheInnerMaximumThatThePolishMisses) {
    // a of the first table above, held at -5: the inner maximum has sigma_s
    // near 0.012, far below the tangent's straight line.
    const ProfileOfA profile(TableOf({{24, 16, 28, 12}, {18, 22, 25, 15}}));
    ASSERT_TRUE(profile.fit.polished() && profile.maximum.has_value());
    const ProfiledObjective& profiled = profile.profiled;
    const PolishResult& fit = profile.fit;
    const std::optional<ProfilePoint>& maximum = profile.maximum;
    const Real held = -5.0L;
    EXPECT_FALSE(ProfileAt(profiled, fit.value, maximum->startFor(profiled, held)).has_value());
    int polishesLeft = 1000;
    const std::optional<ProfilePoint> continued = ContinueProfile(profiled, fit.value, *maximum, held, polishesLeft);
    ASSERT_TRUE(continued.has_value());
    EXPECT_EQ(continued->held, held);
    EXPECT_NEAR(continued->deviance, 1.787772557989L, kSearchDevianceError);
    EXPECT_GT(polishesLeft, 0);
    // Polished once more from where it ended, the point stays.
    const std::optional<ProfilePoint> again = ProfileAt(profiled, fit.value, continued->x);
    ASSERT_TRUE(again.has_value());
    EXPECT_NEAR(again->deviance, continued->deviance, kSearchDevianceError);
    // It stops once its polishes are spent.
    int few = 3;
    EXPECT_FALSE(ContinueProfile(profiled, fit.value, *maximum, held, few).has_value());
    EXPECT_EQ(few, 0);

    // With the starts polished before kept, the same way to the same point,
    // counted alike; taken again, it polishes nothing anew.
    PolishedStarts polished;
    int left = 1000;
    const std::optional<ProfilePoint> kept = ContinueProfile(profiled, fit.value, *maximum, held, left, &polished);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(left, polishesLeft);
    EXPECT_EQ(kept->deviance, continued->deviance);
    EXPECT_EQ(kept->x, continued->x);
    const std::size_t starts = polished.Size();
    EXPECT_GT(starts, 0u);
    int secondLeft = 1000;
    const std::optional<ProfilePoint> retaken =
        ContinueProfile(profiled, fit.value, *maximum, held, secondLeft, &polished);
    ASSERT_TRUE(retaken.has_value());
    EXPECT_EQ(secondLeft, polishesLeft);
    EXPECT_EQ(retaken->x, continued->x);
    EXPECT_EQ(polished.Size(), starts);
}

}  // namespace
}  // namespace quillon
