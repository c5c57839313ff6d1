#include "analysis/study/group_summary.h"

#include <cstddef>
#include <utility>

#include "analysis/study/sample_spread.h"
#include "analysis/study/study_error.h"

namespace quillon {

const char* SummaryKey(SummaryQuantity quantity) {
    switch (quantity) {
        case SummaryQuantity::MuS: return "mu_s";
        case SummaryQuantity::SigmaS: return "sigma_s";
        case SummaryQuantity::DA: return "d_a";
        case SummaryQuantity::Az: return "az";
    }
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

// The values of one quantity across participants, and who has none.
struct Sample {
    std::vector<Real> values;
    std::vector<std::string> missing;
};

// measure(estimates per condition) for every participant whose comparison
// has the model's maximum.
template <typename Measure>
Sample SampleOf(const std::vector<SummaryParticipant>& participants, ModelPlace place, Measure measure) {
    Sample sample;
    for (const SummaryParticipant& participant : participants) {
        const JointModelFit* fit = participant.comparison ? FitIn(*participant.comparison, place) : nullptr;
        if (fit != nullptr && fit->hasMaximum()) {
            sample.values.push_back(measure(fit->estimates));
        } else {
            sample.missing.push_back(participant.name);
        }
    }
    return sample;
}

// The spread of every quantity a model estimates, condition by condition.
void AddQuantities(const std::vector<SummaryParticipant>& participants, ModelPlace place, GroupSummary& summary) {
    for (std::size_t condition = 0; condition < summary.conditions.size(); ++condition) {
        for (SummaryQuantity quantity : EstimatedQuantities(place.variant)) {
            Sample sample = SampleOf(participants, place, [&](const std::vector<ConditionEstimates>& estimates) {
                return ValueOf(estimates.at(condition), quantity);
            });
            QuantitySummary entry;
            entry.variant = place.variant;
            entry.model = place.model;
            entry.condition = summary.conditions[condition];
            entry.quantity = quantity;
            entry.spread = SpreadOf(sample.values);
            entry.missing = std::move(sample.missing);
            summary.quantities.push_back(std::move(entry));
        }
    }
}

// The paired differences (later less earlier) of every quantity a model lets
// differ, for every pair of conditions.
void AddPairs(const std::vector<SummaryParticipant>& participants, ModelPlace place, GroupSummary& summary) {
    const std::vector<SummaryQuantity> varying = VaryingQuantities(place);
    for (std::size_t from = 0; from < summary.conditions.size(); ++from) {
        for (std::size_t to = from + 1; to < summary.conditions.size(); ++to) {
            for (SummaryQuantity quantity : varying) {
                Sample sample = SampleOf(participants, place, [&](const std::vector<ConditionEstimates>& estimates) {
                    return ValueOf(estimates.at(to), quantity) - ValueOf(estimates.at(from), quantity);
                });
                PairedSummary entry;
                entry.variant = place.variant;
                entry.model = place.model;
                entry.quantity = quantity;
                entry.from = summary.conditions[from];
                entry.to = summary.conditions[to];
                entry.difference = SpreadOf(sample.values);
                entry.p = MeanZeroP(entry.difference);
                entry.missing = std::move(sample.missing);
                summary.pairs.push_back(std::move(entry));
            }
        }
    }
}

const NestedModelTest* TestIn(const StudyComparison& comparison, const NestedModelTest& like) {
    for (const NestedModelTest& test : comparison.tests) {
        if (test.variant == like.variant && test.from == like.from && test.to == like.to) return &test;
    }
    return nullptr;
}

// How many participants' test of one restriction rejects it.
RejectionSummary RejectionsOf(const std::vector<SummaryParticipant>& participants, const NestedModelTest& like) {
    RejectionSummary rejections;
    rejections.variant = like.variant;
    rejections.from = like.from;
    rejections.to = like.to;
    for (const SummaryParticipant& participant : participants) {
        const NestedModelTest* test = participant.comparison ? TestIn(*participant.comparison, like) : nullptr;
        if (test == nullptr || !test->p) {
            rejections.untested.push_back(participant.name);
            continue;
        }
        ++rejections.tested;
        if (*test->p < kRejectionLevel) ++rejections.rejected;
    }
    return rejections;
}

// The first comparison, after checking every other has its conditions: a
// summary across different conditions would pair unrelated tables.
const StudyComparison* FirstComparison(const std::vector<SummaryParticipant>& participants) {
    const SummaryParticipant* first = nullptr;
    for (const SummaryParticipant& participant : participants) {
        if (!participant.comparison) continue;
        if (first == nullptr) {
            first = &participant;
        } else if (participant.comparison->conditions != first->comparison->conditions) {
            throw StudyError("The conditions of participant " + participant.name + " differ from those of " +
                             first->name + ".");
        }
    }
    return first == nullptr ? nullptr : &*first->comparison;
}

}  // namespace

GroupSummary SummariseGroup(const std::vector<SummaryParticipant>& participants) {
    GroupSummary summary;
    for (const SummaryParticipant& participant : participants) {
        if (!participant.comparison) summary.failed.push_back(participant);
    }
    const StudyComparison* first = FirstComparison(participants);
    if (first == nullptr) return summary;
    summary.conditions = first->conditions;
    for (ModelPlace place : kModelPlaces) AddQuantities(participants, place, summary);
    for (ModelPlace place : kModelPlaces) AddPairs(participants, place, summary);
    for (const NestedModelTest& test : first->tests) summary.rejections.push_back(RejectionsOf(participants, test));
    return summary;
}

}  // namespace quillon
