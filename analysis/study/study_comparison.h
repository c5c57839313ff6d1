#pragma once
// The conditions of one participant compared by joint fits: the tables
// fitted together with mu_s and sigma_s shared or not (each table keeps its
// own criteria), the likelihood-ratio tests between the nested models, and
// the differences of the separate fits' indices between each condition and
// the first, with their profile-likelihood intervals.
//
// The tables' likelihoods are independent, so every joint maximum is built
// from the tables' own: the separate models are the tables' own fits, and a
// shared quantity is maximised over the sum of the tables' profile
// likelihoods in it. No joint vector is formed, so a study of many
// conditions of many rows fits in the vectors of one table.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/maximum/maximum_route.h"
#include "analysis/statistics/likelihood_ratio_test.h"
#include "analysis/statistics/profile_interval.h"
#include "model/binormal_variant.h"
#include "model/count_row.h"

namespace quillon {

// How each table of a study is read.
enum class StudyDesign {
    Conditions,  // every row its own condition: the product of binomials
    Rating,      // the rows as the criteria of one rating experiment: the multinomial
};

// The nested models of one variance family, from the most general.
enum class JointModelName {
    Separate,     // mu_s (and sigma_s) per table
    CommonSigma,  // one sigma_s, mu_s per table (unequal variance only)
    Common,       // one mu_s (and one sigma_s): only the criteria differ
};

// The names scripts read: "separate", "common_sigma", "common".
const char* JointModelKey(JointModelName name);
// "equal", "unequal".
const char* VarianceKey(BinormalVariant variant);
// The account's class of a fit: "interior", "sigma_at_floor", "ridge",
// "sigma_unbounded", "separation".
const char* MaximumKindKey(MaximumKind kind);

// A model's estimates for one condition (the shared ones repeated).
struct ConditionEstimates {
    Real muS = 0.0L;
    Real sigmaS = 1.0L;
    Real dA = 0.0L;  // √2·mu_s / √(1 + sigma_s²)
    Real az = 0.5L;  // Φ(d_a / √2)
};

struct JointModelFit {
    JointModelName name = JointModelName::Separate;
    // Number of free parameters: the criteria of every table and the mu_s
    // and sigma_s the model has.
    int parameters = 0;
    // Rates the tables pin down less parameters (may be 0 or negative).
    int df = 0;
    // The account's class of the joint likelihood, judged on its own: a
    // maximum (inside, or with sigma_s on its floor), a ridge, sigma_s
    // growing without bound, mu_s running off. Where the search failed it
    // says nothing (searchFailed).
    MaximumKind kind = MaximumKind::Interior;
    // The conditions that make the class what it is: each table without a
    // maximum of its own (separate model), those that pull a shared sigma_s
    // up or onto its floor, or mu_s outwards, or whose mu_s runs off with
    // sigma_s shared.
    std::vector<std::string> causes;
    // The rest needs the model's maximum; empty (and estimates empty) where
    // there is none.
    std::optional<Real> negLogLik;  // Σ of the tables' objectives at the joint maximum
    std::optional<Real> aic;        // 2·negLogLik + 2·parameters
    std::optional<Real> bic;        // 2·negLogLik + parameters·ln(trials of all tables)
    std::optional<Real> g2;         // 2·(negLogLik - the saturated model's)
    // sigma_s (a table's own, or the shared one) on its floor 0.001 at the
    // maximum: the chi-square reference of a test against this model fails.
    bool sigmaAtFloor = false;
    // Per condition, in the order of the tables.
    std::vector<ConditionEstimates> estimates;
    // Where the likelihood keeps rising (sigma_s growing, mu_s running off),
    // minus its log where the search stopped following it: every maximum
    // of some other way lies above it. Empty elsewhere, and where the
    // tables' own accounts say so without a search.
    std::optional<Real> runawayNegLogLik;
    // The class in words where it is not an interior maximum, naming the
    // causes; or that the search failed.
    std::vector<std::string> notes;
    // The search on the shared values did not settle: a numerical failure,
    // not a class of the likelihood.
    bool searchFailed = false;

    bool hasMaximum() const { return negLogLik.has_value(); }
};

// A joint model's account as scripts read it: its class's key
// (MaximumKindKey), or "not_reached" where its search failed.
const char* JointAccountKey(const JointModelFit& model);

// What a difference of the separate fits measures.
enum class DifferenceQuantity { MuS, DA, Az };
// "mu_s", "d_a", "az".
const char* DifferenceKey(DifferenceQuantity quantity);

// One condition's index less the first's, in the separate model.
struct ConditionDifference {
    DifferenceQuantity quantity = DifferenceQuantity::MuS;
    int condition = 1;  // index of the condition (the first is 0)
    Real value = 0.0L;
    // The 95 % profile-likelihood interval from the joint fit; empty where
    // it could not be found.
    std::optional<ProfileInterval> interval;
};

struct VarianceComparison {
    // Each table's own fit, in the order of the conditions: the account's
    // class (a maximum, or why there is none).
    std::vector<MaximumKind> kinds;
    JointModelFit separate;
    std::optional<JointModelFit> commonSigma;  // unequal variance only
    JointModelFit common;
    // For each condition after the first: mu_s, d_a and Az, in that order;
    // only where both tables have a maximum.
    std::vector<ConditionDifference> differences;
};

// The likelihood-ratio test of a restricted model against a more general
// one of the same family.
struct NestedModelTest {
    BinormalVariant variant = BinormalVariant::Equal;
    JointModelName from = JointModelName::Separate;  // the general model
    JointModelName to = JointModelName::Common;      // the restricted model
    int df = 0;
    // Empty where either model has no maximum (note says which and why).
    std::optional<Real> statistic;  // G² = 2·(restricted - general negLogLik), at least 0
    std::optional<Real> p;          // P(χ²(df) >= statistic)
    // Why there is no test, or why its p does not hold (sigma_s on its
    // floor); empty otherwise.
    std::string note;
};

struct StudyComparison {
    std::vector<std::string> conditions;  // the tables' names, in order
    VarianceComparison equal;
    VarianceComparison unequal;
    // Equal: separate → common. Unequal: separate → common_sigma,
    // common_sigma → common, separate → common.
    std::vector<NestedModelTest> tests;
};

// The variances in the order every output writes them.
inline constexpr BinormalVariant kVariants[] = {BinormalVariant::Equal, BinormalVariant::Unequal};

// The comparison's models of one variance.
inline const VarianceComparison& FamilyOf(const StudyComparison& comparison, BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? comparison.equal : comparison.unequal;
}

// The joint models whose search failed (JointModelFit::searchFailed), with
// their variance.
std::vector<std::pair<BinormalVariant, const JointModelFit*>> FailedSearches(const StudyComparison& comparison);

// One table of a study and its condition's name.
struct StudyTable {
    std::string condition;
    CountTable counts;
};

struct CompareSettings {
    StudyDesign design = StudyDesign::Conditions;
    // How each table's own fit reaches its maximum; the joint maxima start
    // from those fits either way.
    FitWay way = FitWay::Direct;
    std::uint64_t seed = 0;  // seeds the minimiser's restart shake (FitWay::Minimiser)
};

// Fits every model and compares them. Raises StudyError for fewer than two
// tables, and naming the condition for a table that is no valid count table
// or (in the rating design) no rating data; the fits' own errors (too many
// rows) pass through.
StudyComparison CompareConditions(const std::vector<StudyTable>& tables, const CompareSettings& settings);

}  // namespace quillon
