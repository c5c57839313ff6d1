/*
 * Turns participants' comparisons into the lines of a group summary. The first comparison added
 * fixes the conditions and lays out the lines, and each comparison then gives every line either a
 * value or test result, or the participant's name where it has none. The running sums sit in
 * entries kept beside the summary's lines and matched to them by index, so the two must grow
 * together. Taking the summary turns the sums into spreads and the paired differences into
 * p-values.
 */
#include "analysis/study/group_summary.h"

#include <cstddef>
#include <utility>

#include "analysis/study/group_summariser.h"
#include "analysis/study/study_error.h"

namespace quillon {

const char* SummaryKey(SummaryQuantity quantity) {
    switch (quantity) {
        case SummaryQuantity::MuS: return "mu_s";
        case SummaryQuantity::SigmaS: return "sigma_s";
        case SummaryQuantity::DA: return "d_a";
        case SummaryQuantity::Az: return "az";
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return "";
}

namespace {

// One model of one variance family.
struct ModelPlace {
    BinormalVariant variant;
    JointModelName model;
};

// Every model a comparison fits, in the order the summary lists them.
constexpr ModelPlace kModelPlaces[] = {
    {BinormalVariant::Equal, JointModelName::Separate},
    {BinormalVariant::Equal, JointModelName::Common},
    {BinormalVariant::Unequal, JointModelName::Separate},
    {BinormalVariant::Unequal, JointModelName::CommonSigma},
    {BinormalVariant::Unequal, JointModelName::Common},
};

// The model's fit in one participant's comparison; null where it has none.
const JointModelFit* FitIn(const StudyComparison& comparison, ModelPlace place) {
    const VarianceComparison& family = place.variant == BinormalVariant::Equal ? comparison.equal : comparison.unequal;
    switch (place.model) {
        case JointModelName::Separate: return &family.separate;
        // An optional fit: the pointer is to the one held inside the comparison, so it lasts no
        // longer than the comparison does.
        case JointModelName::CommonSigma: return family.commonSigma ? &*family.commonSigma : nullptr;
        case JointModelName::Common: return &family.common;
    }
    return nullptr;
}

// The quantities a model estimates for each condition: sigma_s is fixed at
// 1 under equal variance.
std::vector<SummaryQuantity> EstimatedQuantities(BinormalVariant variant) {
    if (variant == BinormalVariant::Equal) return {SummaryQuantity::MuS, SummaryQuantity::DA, SummaryQuantity::Az};
    return {SummaryQuantity::MuS, SummaryQuantity::SigmaS, SummaryQuantity::DA, SummaryQuantity::Az};
}

// The quantities a model lets differ between conditions: all it estimates
// when nothing is shared, all but sigma_s when sigma_s is, none when both are.
std::vector<SummaryQuantity> VaryingQuantities(ModelPlace place) {
    switch (place.model) {
        case JointModelName::Separate: return EstimatedQuantities(place.variant);
        // With sigma_s shared, d_a and Az can still differ through mu_s.
        case JointModelName::CommonSigma: return {SummaryQuantity::MuS, SummaryQuantity::DA, SummaryQuantity::Az};
        case JointModelName::Common: return {};
    }
    return {};
}

Real ValueOf(const ConditionEstimates& estimates, SummaryQuantity quantity) {
    switch (quantity) {
        case SummaryQuantity::MuS: return estimates.muS;
        case SummaryQuantity::SigmaS: return estimates.sigmaS;
        case SummaryQuantity::DA: return estimates.dA;
        case SummaryQuantity::Az: return estimates.az;
    }
    return 0.0L;
}

// The value of a summary's line in a comparison that has its model's maximum.
template <typename Entry>
Real ValueIn(const Entry& entry, const JointModelFit& fit) {
    const Real later = ValueOf(fit.estimates.at(entry.to), entry.quantity);
    // Equal indices mark a line of one condition. Otherwise the value is a difference within one
    // participant: 1.2 in the earlier condition and 1.5 in the later give 0.3.
    return entry.from == entry.to ? later : later - ValueOf(fit.estimates.at(entry.from), entry.quantity);
}

// Matches by variance family and the two models, not by position, so a later comparison may list
// its tests in another order. Null where no test matches.
const NestedModelTest* TestIn(const StudyComparison& comparison, const NestedModelTest& like) {
    for (const NestedModelTest& test : comparison.tests) {
        if (test.variant == like.variant && test.from == like.from && test.to == like.to) return &test;
    }
    return nullptr;
}

}  // namespace

// Needs a participant with a comparison, which Add has checked. Adds no values: Add goes on to
// treat the first comparison like any other.
void GroupSummariser::Begin(const SummaryParticipant& first) {
    firstName_ = first.name;
    summary_.conditions = first.comparison->conditions;
    const std::size_t conditions = summary_.conditions.size();
    for (ModelPlace place : kModelPlaces) {
        for (std::size_t condition = 0; condition < conditions; ++condition) {
            for (SummaryQuantity quantity : EstimatedQuantities(place.variant)) {
                QuantitySummary& line = summary_.quantities.emplace_back();
                line.variant = place.variant;
                line.model = place.model;
                line.condition = summary_.conditions[condition];
                line.quantity = quantity;
                // Pushed together with its line, so that index k means the same in both lists. Two
                // conditions give 36 lines: 2 models of 3 quantities and 3 models of 4, each
                // twice.
                quantities_.push_back({place.variant, place.model, quantity, condition, condition, {}});
            }
        }
    }
    // The paired differences (later less earlier) of every quantity a model
    // lets differ, for every pair of conditions.
    for (ModelPlace place : kModelPlaces) {
        for (std::size_t from = 0; from < conditions; ++from) {
            // Starting after `from` takes each pair once and never a condition with itself: three
            // conditions give (0, 1), (0, 2) and (1, 2).
            for (std::size_t to = from + 1; to < conditions; ++to) {
                for (SummaryQuantity quantity : VaryingQuantities(place)) {
                    PairedSummary& line = summary_.pairs.emplace_back();
                    line.variant = place.variant;
                    line.model = place.model;
                    line.quantity = quantity;
                    line.from = summary_.conditions[from];
                    line.to = summary_.conditions[to];
                        pairs_.push_back({place.variant, place.model, quantity, from, to, {}});
                }
            }
        }
    }
    for (const NestedModelTest& test : first.comparison->tests) {
        RejectionSummary& line = summary_.rejections.emplace_back();
        line.variant = test.variant;
        line.from = test.from;
        line.to = test.to;
    }
}

void GroupSummariser::Add(const SummaryParticipant& participant) {
    // One not compared is named once, with why, rather than in every line.
    if (!participant.comparison) {
        // Returns before the conditions are looked at, so failures that come first leave the
        // layout to the first participant with a comparison.
        summary_.failed.push_back({participant.name, participant.failure});
        return;
    }
    const StudyComparison& comparison = *participant.comparison;
    // Empty conditions mean that no layout has been made yet. The check on later comparisons comes
    // before any sum or list changes, so one that raises leaves the summary as it was.
    if (summary_.conditions.empty()) {
        Begin(participant);
    } else if (comparison.conditions != summary_.conditions) {
        // A summary across different conditions would pair unrelated tables.
        throw StudyError("The conditions of participant " + participant.name + " differ from those of " +
                         firstName_ + ".");
    }
    const auto addTo = [&](Entry& entry, std::vector<std::string>& missing) {
        const JointModelFit* fit = FitIn(comparison, {entry.variant, entry.model});
        // Estimates are read only from a fit that has its maximum. Each comparison adds either a
        // value or a name, so a line's n and its missing names together make up the participants
        // compared.
        if (fit != nullptr && fit->hasMaximum()) {
            entry.spread.Add(ValueIn(entry, *fit));
        } else {
            missing.push_back(participant.name);
        }
    };
    for (std::size_t k = 0; k < quantities_.size(); ++k) addTo(quantities_[k], summary_.quantities[k].missing);
    for (std::size_t k = 0; k < pairs_.size(); ++k) addTo(pairs_[k], summary_.pairs[k].missing);
    for (RejectionSummary& rejections : summary_.rejections) {
        // Only the three fields TestIn compares are filled in.
        NestedModelTest like;
        like.variant = rejections.variant;
        like.from = rejections.from;
        like.to = rejections.to;
        const NestedModelTest* test = TestIn(comparison, like);
        // A test that is there but has no p counts as untested too, which keeps it out of the
        // rejection rate's denominator.
        if (test == nullptr || !test->p) {
            rejections.untested.push_back(participant.name);
            continue;
        }
        ++rejections.tested;
        // Strictly below the level: a p of exactly 0.05 is not a rejection.
        if (*test->p < kRejectionLevel) ++rejections.rejected;
    }
}

GroupSummary GroupSummariser::Summary() && {
    GroupSummary summary = std::move(summary_);
    // Moving summary_ out leaves the entries in place, and their order still matches the lines'.
    for (std::size_t k = 0; k < quantities_.size(); ++k) summary.quantities[k].spread = quantities_[k].spread.Result();
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        PairedSummary& line = summary.pairs[k];
        line.difference = pairs_[k].spread.Result();
        // Reads the spread set just above, so it must come second. There is no p for fewer than
        // two differences, or where all are equal and the standard error is 0.
        line.p = MeanZeroP(line.difference);
    }
    return summary;
}

GroupSummary SummariseGroup(const std::vector<SummaryParticipant>& participants) {
    GroupSummariser summariser;
    for (const SummaryParticipant& participant : participants) summariser.Add(participant);
    // Summary can only be called on an rvalue, hence the move; the summariser is not used again.
    return std::move(summariser).Summary();
}

}  // namespace quillon
