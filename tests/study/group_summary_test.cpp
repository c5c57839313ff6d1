/*
 * Checks how participants' model comparisons are summarised into means, spreads, paired
 * differences and counts of rejected tests. The participants are assembled by hand instead of
 * fitted, so the expected figures can be worked out from the numbers in each test: Participant
 * builds a full comparison, Failed one that never came about. SummariseGroup turns them into a
 * GroupSummary, in which QuantityOf and PairOf find an entry by its keys. Numbers are compared in
 * Real, with tolerances given as multiples of its epsilon. The last test feeds a GroupSummariser
 * one participant at a time in a child process with limited memory.
 */
#include "analysis/study/group_summary.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/study/group_summariser.h"
#include "analysis/study/study_error.h"

namespace quillon {
namespace {

constexpr Real kEpsilon = std::numeric_limits<Real>::epsilon();
// Sums and a square root of a few values: a few roundings.
constexpr Real kHandTolerance = 8 * kEpsilon;
// Boost's t quantile and tail in extended precision against 40-digit values
// (they agree to 2 epsilons).
constexpr Real kReferenceTolerance = 16 * kEpsilon;

// The order matters: a paired difference is the later condition less the earlier, here high minus
// low.
const std::vector<std::string> kLowHigh = {"low", "high"};

// A model's estimates for one condition, its indices derived from mu_s and
// sigma_s as a fit derives them, so every quantity has its own value.
ConditionEstimates EstimatesOf(Real muS, Real sigmaS = 1.0L) {
    ConditionEstimates estimates;
    estimates.muS = muS;
    estimates.sigmaS = sigmaS;
    // With sigma_s = 1 the root of 2 cancels and d_a equals mu_s, so equal-variance fixtures have
    // d_a = mu_s.
    estimates.dA = std::sqrt(2.0L) * muS / std::sqrt(1.0L + sigmaS * sigmaS);
    // This is the normal distribution function at d_a / √2, written with erfc; d_a = 0 gives 0.5.
    estimates.az = 0.5L * std::erfc(-estimates.dA / 2.0L);
    return estimates;
}

JointModelFit FitWith(JointModelName name, const std::vector<ConditionEstimates>& estimates) {
    JointModelFit fit;
    fit.name = name;
    // Having a value is what marks the fit as having a maximum; resetting it makes the participant
    // count as missing for that model.
    fit.negLogLik = 100.0L;
    fit.estimates = estimates;
    return fit;
}

NestedModelTest TestOf(BinormalVariant variant, JointModelName from, JointModelName to, std::optional<Real> p) {
    NestedModelTest test;
    test.variant = variant;
    test.from = from;
    test.to = to;
    test.p = p;
    // The statistic is present exactly when p is, as for a test that could be made. Its value is a
    // constant that does not belong to p.
    if (p) test.statistic = 1.0L;
    return test;
}

// A participant whose every model has a maximum: the equal-variance fits
// have the given mu_s per condition, the unequal ones also sigma_s; each of
// the comparison's four tests has the same p.
SummaryParticipant Participant(const std::string& name, const std::vector<std::string>& conditions,
                               const std::vector<Real>& muS, Real sigmaS = 1.25L,
                               std::optional<Real> p = 0.5L) {
    std::vector<ConditionEstimates> equal, unequal;
    for (Real mu : muS) {
        // sigma_s takes its default of 1 here, the value the equal-variance model holds it at.
        equal.push_back(EstimatesOf(mu));
        unequal.push_back(EstimatesOf(mu, sigmaS));
    }
    StudyComparison comparison;
    comparison.conditions = conditions;
    comparison.equal.separate = FitWith(JointModelName::Separate, equal);
    // The common models get the same per-condition values as the separate ones, not shared ones,
    // so their mu_s may differ between conditions in these fixtures.
    comparison.equal.common = FitWith(JointModelName::Common, equal);
    comparison.unequal.separate = FitWith(JointModelName::Separate, unequal);
    comparison.unequal.commonSigma = FitWith(JointModelName::CommonSigma, unequal);
    comparison.unequal.common = FitWith(JointModelName::Common, unequal);
    // The summary's rejections are expected in this same order, which the tests below rely on when
    // they index them 0 to 3.
    comparison.tests = {
        TestOf(BinormalVariant::Equal, JointModelName::Separate, JointModelName::Common, p),
        TestOf(BinormalVariant::Unequal, JointModelName::Separate, JointModelName::CommonSigma, p),
        TestOf(BinormalVariant::Unequal, JointModelName::CommonSigma, JointModelName::Common, p),
        TestOf(BinormalVariant::Unequal, JointModelName::Separate, JointModelName::Common, p),
    };
    return {name, comparison, ""};
}

// Without a comparison the participant appears among the summary's failed, with this reason, and
// not in the missing lists of the quantities.
SummaryParticipant Failed(const std::string& name) { return {name, std::nullopt, "No table has a maximum."}; }

// Returns a reference into the summary, which must outlive it. A missing entry throws, which fails
// the calling test, so a bare call already checks that the entry exists. Duplicates go unnoticed,
// since the first match wins.
const QuantitySummary& QuantityOf(const GroupSummary& summary, BinormalVariant variant, JointModelName model,
                                  const std::string& condition, SummaryQuantity quantity) {
    for (const QuantitySummary& q : summary.quantities) {
        if (q.variant == variant && q.model == model && q.condition == condition && q.quantity == quantity) return q;
    }
    throw std::out_of_range(std::string("no summary of ") + SummaryKey(quantity) + " in " + condition);
}

// The direction is part of the key: a pair stored from low to high is not found when asked for
// from high to low.
const PairedSummary& PairOf(const GroupSummary& summary, BinormalVariant variant, JointModelName model,
                            const std::string& from, const std::string& to, SummaryQuantity quantity) {
    for (const PairedSummary& pair : summary.pairs) {
        if (pair.variant == variant && pair.model == model && pair.from == from && pair.to == to &&
            pair.quantity == quantity) {
            return pair;
        }
    }
    throw std::out_of_range(std::string("no pair of ") + SummaryKey(quantity) + " from " + from + " to " + to);
}

// GoogleTest's EXPECT_NEAR compares doubles, which would hide every error
// in the last 11 bits of an extended real.
void ExpectWithin(Real actual, Real expected, Real tolerance, const std::string& what) {
    // A NaN fails as well, because it compares false with any tolerance. Twenty-one digits are
    // enough to tell neighbouring extended reals apart in the message.
    EXPECT_LE(std::fabs(actual - expected), tolerance)
        << what << ": " << std::setprecision(21) << actual << " against " << expected;
}

// The tolerance is scaled by the expected value: for an sd of 0.2217, 8 epsilons allow an error of
// about 1.8 epsilons. An expected value of 0 would demand an exact match.
void ExpectRelative(const std::optional<Real>& actual, Real expected, Real tolerance, const std::string& what) {
    // Leaves only this helper, not the calling test, but that is enough to keep an empty optional
    // from being dereferenced below.
    ASSERT_TRUE(actual.has_value()) << what;
    ExpectWithin(*actual, expected, tolerance * std::fabs(expected), what);
}

// An interval's end, on the scale of the fixtures' values (about 1).
void ExpectNearOne(const std::optional<Real>& actual, Real expected, const std::string& what) {
    ASSERT_TRUE(actual.has_value()) << what;
    // The tolerance is absolute here, since an end near 0 would get almost none from a relative
    // one.
    ExpectWithin(*actual, expected, kReferenceTolerance, what);
}

// mu_s of the four participants of group_summary_reference.py.
std::vector<SummaryParticipant> FourParticipants() {
    return {Participant("p1", kLowHigh, {0.8L, 1.3L}), Participant("p2", kLowHigh, {1.1L, 1.2L}),
            Participant("p3", kLowHigh, {0.6L, 1.5L}), Participant("p4", kLowHigh, {1.0L, 1.9L})};
}

TEST(GroupSummary, MeanSdAndSeAreTheHandCalculation) {
    const GroupSummary summary = SummariseGroup(FourParticipants());
    const Spread& low =
        QuantityOf(summary, BinormalVariant::Equal, JointModelName::Separate, "low", SummaryQuantity::MuS).spread;
    // (0.8 + 1.1 + 0.6 + 1.0) / 4; squared deviations 0.075² + 0.225² +
    // 0.275² + 0.125² = 0.1475 over n - 1 = 3.
    EXPECT_EQ(low.n, 4);
    ExpectWithin(low.mean, 0.875L, kHandTolerance, "mean");
    ExpectRelative(low.sd, std::sqrt(0.1475L / 3.0L), kHandTolerance, "sd");
    // The standard error is the sd over √4, written as one root so that it is rounded less often.
    ExpectRelative(low.se, std::sqrt(0.1475L / 3.0L / 4.0L), kHandTolerance, "se");

    // The other quantities come from their own fields of the estimates.
    const Spread& highAz =
        QuantityOf(summary, BinormalVariant::Unequal, JointModelName::Separate, "high", SummaryQuantity::Az).spread;
    // The expected mean is built from the same formula and the same sigma_s = 1.25 that
    // Participant uses by default.
    const Real az = (EstimatesOf(1.3L, 1.25L).az + EstimatesOf(1.2L, 1.25L).az + EstimatesOf(1.5L, 1.25L).az +
                     EstimatesOf(1.9L, 1.25L).az) / 4.0L;
    ExpectWithin(highAz.mean, az, kHandTolerance, "az mean");
    const Spread& sigma =
        QuantityOf(summary, BinormalVariant::Unequal, JointModelName::Common, "low", SummaryQuantity::SigmaS).spread;
    // Exact equality is right here: 1.25 and the sum of four of them, 5, have exact binary forms,
    // so neither the mean nor the deviations are rounded.
    EXPECT_EQ(sigma.mean, 1.25L);
    EXPECT_EQ(sigma.sd, 0.0L);
}

TEST(GroupSummary, IntervalAndPairedPMatchTheReference) {
    const GroupSummary summary = SummariseGroup(FourParticipants());
    // Values from group_summary_reference.py (mpmath, 40 digits).
    const Spread& low =
        QuantityOf(summary, BinormalVariant::Equal, JointModelName::Separate, "low", SummaryQuantity::MuS).spread;
    // The interval is the mean plus and minus the t quantile for n - 1 = 3 degrees of freedom
    // times the se: 0.875 - 3.182 × 0.1109 ≈ 0.522.
    ExpectNearOne(low.lower, 0.5221692141069301851004231L, "low lower");
    ExpectNearOne(low.upper, 1.227830785893069814899577L, "low upper");

    const PairedSummary& pair =
        PairOf(summary, BinormalVariant::Equal, JointModelName::Separate, "low", "high", SummaryQuantity::MuS);
    EXPECT_EQ(pair.difference.n, 4);
    // The differences high minus low are 0.5, 0.1, 0.9 and 0.9, which sum to 2.4. Their squared
    // deviations sum to 0.44, so the sd is √(0.44 / 3) ≈ 0.383.
    ExpectWithin(pair.difference.mean, 0.6L, kHandTolerance, "difference mean");
    ExpectRelative(pair.difference.sd, 0.3829708431025352439900408L, kHandTolerance, "difference sd");
    // The lower end is near 0: its error is the half-width's, on the data's scale of 1.
    ExpectNearOne(pair.difference.lower, -0.009392072331525262644934614L, "difference lower");
    ExpectNearOne(pair.difference.upper, 1.209392072331525262644935L, "difference upper");
    // Two-sided, with t = 0.6 / (0.383 / 2) ≈ 3.13 on 3 degrees of freedom. It lies just above
    // 0.05, in keeping with an interval that just includes 0.
    ExpectRelative(pair.p, 0.05192850487176413984880027L, kReferenceTolerance, "paired p");
    EXPECT_TRUE(pair.missing.empty());
}

TEST(GroupSummary, OneParticipantHasAMeanButNoSpreadOrTest) {
    const GroupSummary summary = SummariseGroup({Participant("p1", kLowHigh, {0.8L, 1.3L})});
    const Spread& low =
        QuantityOf(summary, BinormalVariant::Equal, JointModelName::Separate, "low", SummaryQuantity::MuS).spread;
    EXPECT_EQ(low.n, 1);
    // The mean of one value is that value, with nothing to round.
    EXPECT_EQ(low.mean, 0.8L);
    // An sd would divide by n - 1 = 0, so all four figures must be absent rather than NaN or
    // infinite.
    EXPECT_FALSE(low.sd || low.se || low.lower || low.upper);
    const PairedSummary& pair =
        PairOf(summary, BinormalVariant::Equal, JointModelName::Separate, "low", "high", SummaryQuantity::MuS);
    ExpectWithin(pair.difference.mean, 0.5L, kHandTolerance, "difference");
    EXPECT_FALSE(pair.p);
}

TEST(GroupSummary, EqualDifferencesHaveAClosedIntervalAndNoTest) {
    const GroupSummary summary =
        SummariseGroup({Participant("p1", kLowHigh, {0.5L, 1.0L}), Participant("p2", kLowHigh, {1.5L, 2.0L})});
    const PairedSummary& pair =
        PairOf(summary, BinormalVariant::Equal, JointModelName::Separate, "low", "high", SummaryQuantity::MuS);
    // Both differences are exactly 0.5, so the sd is exactly 0. Comparing an optional with a value
    // also fails when it is empty, so the sd has to be present.
    EXPECT_EQ(pair.difference.sd, 0.0L);
    EXPECT_EQ(pair.difference.lower, 0.5L);
    EXPECT_EQ(pair.difference.upper, 0.5L);
    // With a standard error of 0 the t statistic would be a division by zero, so there is no p.
    EXPECT_FALSE(pair.p);
}

TEST(GroupSummary, ParticipantsWithoutAnEstimateAreNamed) {
    std::vector<SummaryParticipant> participants = FourParticipants();
    // Takes one model's maximum away from p2 and leaves the other four, to show that a participant
    // drops out per model and not altogether.
    participants[1].comparison->unequal.commonSigma->negLogLik.reset();
    participants.push_back(Failed("p5"));
    const GroupSummary summary = SummariseGroup(participants);

    ASSERT_EQ(summary.failed.size(), 1u);
    EXPECT_EQ(summary.failed[0].name, "p5");
    EXPECT_EQ(summary.failed[0].failure, "No table has a maximum.");
    for (const QuantitySummary& q : summary.quantities) {
        // The only group of entries that p2 should be missing from.
        const bool withoutP2 = q.variant == BinormalVariant::Unequal && q.model == JointModelName::CommonSigma;
        // p5, not compared, is named once among the failed.
        const std::vector<std::string> missing = withoutP2 ? std::vector<std::string>{"p2"} : std::vector<std::string>{};
        EXPECT_EQ(q.missing, missing) << SummaryKey(q.quantity) << " of " << JointModelKey(q.model);
        // Of five participants p5 never counts, which leaves 4, or 3 where p2 has no estimate
        // either.
        EXPECT_EQ(q.spread.n, withoutP2 ? 3 : 4);
    }
    for (const PairedSummary& pair : summary.pairs) {
        const bool withoutP2 = pair.variant == BinormalVariant::Unequal && pair.model == JointModelName::CommonSigma;
        // A pair takes both conditions from the same model, so p2 is missing from the pairs
        // exactly where it is missing from the quantities.
        EXPECT_EQ(pair.missing.size(), withoutP2 ? 1u : 0u);
        EXPECT_EQ(pair.difference.n, withoutP2 ? 3 : 4);
    }
}

TEST(GroupSummary, RejectionsCountTheTestsBelowTheLevel) {
    // The level itself does not reject: p < 0.05.
    const GroupSummary summary = SummariseGroup({
        Participant("p1", kLowHigh, {1.0L, 1.0L}, 1.0L, 0.001L),
        Participant("p2", kLowHigh, {1.0L, 1.0L}, 1.0L, 0.0499L),
        Participant("p3", kLowHigh, {1.0L, 1.0L}, 1.0L, kRejectionLevel),
        Participant("p4", kLowHigh, {1.0L, 1.0L}, 1.0L, 0.7L),
        Participant("p5", kLowHigh, {1.0L, 1.0L}, 1.0L, std::nullopt),
        Failed("p6"),
    });
    // The vector is indexed below, so a wrong size must stop the test.
    ASSERT_EQ(summary.rejections.size(), 4u);
    for (const RejectionSummary& r : summary.rejections) {
        // Only 0.001 and 0.0499 are below the level. The p equal to the level and 0.7 count as
        // tested, p5 without a p is untested, and the failed p6 appears in none of the three
        // figures.
        EXPECT_EQ(r.rejected, 2) << JointModelKey(r.from) << " to " << JointModelKey(r.to);
        EXPECT_EQ(r.tested, 4);
        EXPECT_EQ(r.untested, (std::vector<std::string>{"p5"}));
    }
    EXPECT_EQ(summary.rejections[1].variant, BinormalVariant::Unequal);
    EXPECT_EQ(summary.rejections[1].to, JointModelName::CommonSigma);
}

TEST(GroupSummary, RejectionsMatchEachTestByItsModels) {
    // p2 lists its tests in another order and without one.
    std::vector<SummaryParticipant> participants = {Participant("p1", kLowHigh, {1.0L, 1.0L}, 1.0L, 0.01L),
                                                    Participant("p2", kLowHigh, {1.0L, 1.0L}, 1.0L, 0.01L)};
    std::vector<NestedModelTest>& tests = participants[1].comparison->tests;
    // The braces copy the three elements before the vector is overwritten. The order is now
    // unequal separate → common, equal separate → common, common sigma → common; separate → common
    // sigma is the one left out.
    tests = {tests[3], tests[0], tests[2]};
    // Index 0 refers to the new order, so this changes unequal separate → common. Matching by
    // position would put it down to the equal-variance test.
    tests[0].p = 0.9L;
    const GroupSummary summary = SummariseGroup(participants);
    ASSERT_EQ(summary.rejections.size(), 4u);
    EXPECT_EQ(summary.rejections[0].rejected, 2);  // equal separate → common
    // A test that is absent from the list is treated like one without a p: the participant is
    // named as untested.
    EXPECT_EQ(summary.rejections[1].untested, std::vector<std::string>{"p2"});
    EXPECT_EQ(summary.rejections[3].rejected, 1);  // unequal separate → common: p2's is 0.9
    EXPECT_EQ(summary.rejections[3].tested, 2);
}

TEST(GroupSummary, EveryModelListsWhatItEstimatesAndWhatCanDiffer) {
    using Q = SummaryQuantity;
    const std::vector<std::string> conditions = {"a", "b", "c"};
    const GroupSummary summary = SummariseGroup({Participant("p1", conditions, {0.5L, 1.0L, 2.0L}),
                                                 Participant("p2", conditions, {0.7L, 1.1L, 1.6L})});
    // What one model should yield: the quantities it has an entry for in each condition, and those
    // that get paired differences.
    struct Case {
        BinormalVariant variant;
        JointModelName model;
        std::vector<Q> estimated;
        std::vector<Q> varying;
    };
    // sigma_s is not listed under equal variance, where it is held. With a common sigma_s it is
    // estimated but cannot differ, while d_a and Az still vary through mu_s. The common models
    // have no pairs at all.
    const std::vector<Case> cases = {
        {BinormalVariant::Equal, JointModelName::Separate, {Q::MuS, Q::DA, Q::Az}, {Q::MuS, Q::DA, Q::Az}},
        {BinormalVariant::Equal, JointModelName::Common, {Q::MuS, Q::DA, Q::Az}, {}},
        {BinormalVariant::Unequal, JointModelName::Separate, {Q::MuS, Q::SigmaS, Q::DA, Q::Az},
         {Q::MuS, Q::SigmaS, Q::DA, Q::Az}},
        {BinormalVariant::Unequal, JointModelName::CommonSigma, {Q::MuS, Q::SigmaS, Q::DA, Q::Az},
         {Q::MuS, Q::DA, Q::Az}},
        {BinormalVariant::Unequal, JointModelName::Common, {Q::MuS, Q::SigmaS, Q::DA, Q::Az}, {}},
    };
    EXPECT_EQ(summary.conditions, conditions);
    std::size_t quantities = 0, pairs = 0;
    for (const Case& c : cases) {
        for (const std::string& condition : conditions) {
            // The result is not used: the lookup throws when the entry is missing.
            for (Q q : c.estimated) QuantityOf(summary, c.variant, c.model, condition, q);
        }
        quantities += conditions.size() * c.estimated.size();
        for (Q q : c.varying) {
            // Each later condition less each earlier one.
            const Real ab = PairOf(summary, c.variant, c.model, "a", "b", q).difference.mean;
            const Real bc = PairOf(summary, c.variant, c.model, "b", "c", q).difference.mean;
            const Real ac = PairOf(summary, c.variant, c.model, "a", "c", q).difference.mean;
            // Holds for means because the same participants stand behind all three pairs; a pair
            // with its sign reversed would break it.
            ExpectWithin(ac, ab + bc, kHandTolerance, SummaryKey(q));
        }
        // Three conditions give three pairs: a-b, b-c and a-c.
        pairs += 3 * c.varying.size();
    }
    // The lookups prove that the expected entries exist; the totals prove there are no others.
    // They come to 3 × (3 + 3 + 4 + 4 + 4) = 54 quantities and 3 × (3 + 4 + 3) = 30 pairs.
    EXPECT_EQ(summary.quantities.size(), quantities);
    EXPECT_EQ(summary.pairs.size(), pairs);
    // The two participants differ by 2.0 - 0.5 = 1.5 and 1.6 - 0.7 = 0.9, on average 1.2.
    ExpectWithin(PairOf(summary, BinormalVariant::Equal, JointModelName::Separate, "a", "c", Q::MuS).difference.mean,
                 1.2L, kHandTolerance, "mu_s from a to c");
}

TEST(GroupSummary, OnlyFailuresLeaveNothingToSummarise) {
    // A group of failures is a valid input: it throws nothing, and even the rejections stay empty
    // instead of listing four tests with counts of 0.
    const GroupSummary summary = SummariseGroup({Failed("p1"), Failed("p2")});
    EXPECT_EQ(summary.failed.size(), 2u);
    EXPECT_TRUE(summary.conditions.empty() && summary.quantities.empty() && summary.pairs.empty() &&
                summary.rejections.empty());
}

TEST(GroupSummary, ParticipantsWithOtherConditionsAreAnError) {
    // Both participants have two conditions and share the first, so only the second name can give
    // the mismatch away.
    EXPECT_THROW(SummariseGroup({Participant("p1", kLowHigh, {1.0L, 1.2L}),
                                 Participant("p2", {"low", "medium"}, {1.0L, 1.2L})}),
                 StudyError);
}

TEST(SummaryKey, NamesTheQuantitiesAsScriptsReadThem) {
    const std::vector<std::pair<SummaryQuantity, std::string>> keys = {
        {SummaryQuantity::MuS, "mu_s"}, {SummaryQuantity::SigmaS, "sigma_s"},
        {SummaryQuantity::DA, "d_a"}, {SummaryQuantity::Az, "az"}};
    for (const auto& [quantity, key] : keys) EXPECT_EQ(SummaryKey(quantity), key);
}

// The address space the process holds now, in bytes (/proc/self/statm's first field, in pages).
std::size_t AddressSpaceBytes() {
    // If the file cannot be read, pages stays 0 and so does the result.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// 200,000 fitted participants summarised in a child process held to 64 MB
// more address space than it starts with: a participant's comparison is some
// 4 kB, so a summary that kept them would need over 700 MB.
TEST(GroupSummariser, HoldsNothingOfAFittedParticipantWithinAnAddressLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory is address space of its own";
#endif
    constexpr int kParticipants = 200000;
    constexpr std::size_t kRoomBytes = std::size_t{64} << 20;
    // Built before the fork, so the child's allowance is not spent on making it.
    const SummaryParticipant model = Participant("p", kLowHigh, {0.8L, 1.3L});
    // The limit is set in a child because it would otherwise hold for the whole test program and
    // the tests that run after this one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // RLIMIT_AS covers all address space, including what is already mapped, so the room is
        // added to the present size. It is measured in the child, whose limit it becomes.
        const rlimit limit{AddressSpaceBytes() + kRoomBytes, AddressSpaceBytes() + kRoomBytes};
        // The child leaves through _exit on its expected paths, so it neither returns into
        // GoogleTest nor flushes output buffers inherited from the parent.
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
        try {
            GroupSummariser summariser;
            // One object is reused and only its name changes, so the loop itself never holds more
            // than one comparison and any growth comes from the summariser.
            SummaryParticipant participant = model;
            for (int k = 0; k < kParticipants; ++k) {
                participant.name = "participant " + std::to_string(k);
                summariser.Add(participant);
            }
            // Summary is called on an rvalue, so the summariser counts as used up afterwards.
            const GroupSummary summary = std::move(summariser).Summary();
            ::_exit(summary.quantities.front().spread.n == kParticipants ? 0 : 3);
        } catch (const std::bad_alloc&) {
            ::_exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit; a child ended by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no limit, 3: a participant lost, 4: out of memory";
}

}  // namespace
}  // namespace quillon
