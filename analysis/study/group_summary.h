#pragma once
// A group of participants summarised: per model, condition and quantity the
// spread of the participants' estimates with a 95 % t-interval for the
// mean; per pair of conditions the mean paired difference with its
// t-interval and the paired t-test; and how many participants' likelihood-
// ratio tests reject each restriction at 5 %. A participant compared but
// without an estimate is named where it is missing, and one not compared is
// named once among the failed, never dropped unseen.

#include <optional>
#include <string>
#include <vector>

#include "analysis/study/study_comparison.h"

namespace quillon {

// The level of every test the summary counts.
inline constexpr Real kRejectionLevel = 0.05L;

// A quantity a summary spreads across participants.
enum class SummaryQuantity { MuS, SigmaS, DA, Az };
// "mu_s", "sigma_s", "d_a", "az".
const char* SummaryKey(SummaryQuantity quantity);

// One participant's comparison, or the reason there is none.
struct SummaryParticipant {
    std::string name;
    std::optional<StudyComparison> comparison;
    std::string failure;  // why comparison is empty
};

// A participant without a comparison, as the summary names it: only its
// name and why, so that a group of many such takes little memory.
struct FailedParticipant {
    std::string name;
    std::string failure;
};

// n values across participants.
struct Spread {
    int n = 0;
    Real mean = 0.0L;  // meaningful for n >= 1
    // Need n >= 2: the sample standard deviation (divisor n - 1), the
    // standard error of the mean sd / √n, and mean ± t(0.975, n - 1)·se.
    std::optional<Real> sd;
    std::optional<Real> se;
    std::optional<Real> lower;
    std::optional<Real> upper;
};

struct QuantitySummary {
    BinormalVariant variant = BinormalVariant::Equal;
    JointModelName model = JointModelName::Separate;
    std::string condition;
    SummaryQuantity quantity = SummaryQuantity::MuS;
    Spread spread;
    std::vector<std::string> missing;  // participants compared without this estimate
};

struct PairedSummary {
    BinormalVariant variant = BinormalVariant::Equal;
    JointModelName model = JointModelName::Separate;
    SummaryQuantity quantity = SummaryQuantity::MuS;
    std::string from;  // the earlier condition
    std::string to;    // the later one: each difference is to - from
    Spread difference;
    std::optional<Real> p;  // two-sided paired t-test of mean 0; needs sd > 0
    std::vector<std::string> missing;
};

struct RejectionSummary {
    BinormalVariant variant = BinormalVariant::Equal;
    JointModelName from = JointModelName::Separate;
    JointModelName to = JointModelName::Common;
    int rejected = 0;  // p < kRejectionLevel
    int tested = 0;    // participants with the test's p
    std::vector<std::string> untested;  // participants compared without it
};

struct GroupSummary {
    std::vector<std::string> conditions;
    // Every variant, model, condition and quantity the model estimates per
    // condition (no sigma_s for equal variance).
    std::vector<QuantitySummary> quantities;
    // Every pair of conditions, for the quantities a model lets differ
    // between conditions.
    std::vector<PairedSummary> pairs;
    // One per test of StudyComparison::tests.
    std::vector<RejectionSummary> rejections;
    // Participants without any comparison, with why.
    std::vector<FailedParticipant> failed;
};

// The conditions are the first comparison's; every comparison must have the
// same, or StudyError names the first participant whose differ. Without any
// comparison only `failed` is filled. (GroupSummariser does the same one
// participant at a time.)
GroupSummary SummariseGroup(const std::vector<SummaryParticipant>& participants);

}  // namespace quillon
