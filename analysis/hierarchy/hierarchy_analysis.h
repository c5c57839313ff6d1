#pragma once
// A study analysed as one hierarchical model: the model fitted, the nested
// models it is tested against by likelihood ratios, profile-likelihood
// intervals of the population's parameters, their differences and the
// random effects' SDs and correlation, and the population z-ROC of each
// condition with its 95 % band.

#include <optional>
#include <string>
#include <vector>

#include "analysis/hierarchy/hierarchical_fit.h"
#include "analysis/hierarchy/hierarchy_study.h"

namespace quillon {

// The nested models a fit is tested against.
enum class HierarchyTestName {
    CommonMu,       // β_c all equal: no condition effect on mu_s
    CommonSigma,    // γ_c all equal (unequal variance)
    NoSigmaEffect,  // τ_σ = 0, and with it ρ (unequal variance)
    EqualVariance,  // sigma_s = 1 throughout (unequal variance)
};

// "common_mu", "common_sigma", "no_sigma_effect", "equal_variance".
const char* HierarchyTestKey(HierarchyTestName name);

struct HierarchyTest {
    HierarchyTestName name = HierarchyTestName::CommonMu;
    int df = 0;
    Real restrictedNegLogLik = 0.0L;
    Real statistic = 0.0L;  // 2·(restricted - general −log L), at least 0
    Real p = 1.0L;          // P(χ²(df) >= statistic)
    // The restriction puts an SD on its floor 0, the edge of its range: the
    // χ²(df) reference is conservative there (the statistic's law is a
    // mixture of χ² with fewer degrees of freedom).
    bool onEdge = false;
    bool converged = false;  // the restricted model's search
};

// A 95 % profile-likelihood interval; an end is empty where the search for
// it failed or the deviance stays within the bound as far as it looked.
struct HierarchyInterval {
    std::optional<Real> lower;
    std::optional<Real> upper;
};

// β_c - β_1 (or γ_c - γ_1) of the fit, with its standard error and interval.
struct PopulationDifference {
    int condition = 1;
    HierarchyEstimate estimate;
    HierarchyInterval interval;
};

struct ZrocPoint {
    Real zf = 0.0L;
    Real zh = 0.0L;
    Real lower = 0.0L;  // the pointwise 95 % band, zh ∓ 1.96·SE
    Real upper = 0.0L;
};

struct HierarchyAnalysis {
    std::vector<std::string> conditions;
    std::vector<std::string> participants;  // every participant of the study, in order
    int leftOutRows = 0;                    // rows whose criterion runs off to ±∞
    HierarchicalFit fit;
    std::vector<HierarchyTest> tests;
    // The tests not made: those of condition effects in a study of one
    // condition, where there is nothing to make common.
    std::vector<HierarchyTestName> untested;
    std::vector<PopulationDifference> muDifferences;     // per condition after the first
    std::vector<PopulationDifference> sigmaDifferences;  // of ln sigma_s; unequal variance only
    std::vector<HierarchyInterval> muIntervals;          // of β_c, per condition
    std::vector<HierarchyInterval> sigmaIntervals;       // of γ_c = ln sigma_s, per condition; unequal variance only
    HierarchyInterval tauMuInterval;                     // its lower end 0 where the profile allows it
    HierarchyInterval tauSigmaInterval;                  // likewise; with a random sigma_s only
    // An end at -1 or 1 where the profile allows it; with both SDs off
    // their floors only (ρ means nothing otherwise).
    std::optional<HierarchyInterval> rhoInterval;
    std::vector<std::vector<ZrocPoint>> zroc;            // per condition
};

// The z-ROC's false-alarm deviates: -3 to 3 in steps of 0.25.
inline constexpr Real kZrocFrom = -3.0L;
inline constexpr Real kZrocStep = 0.25L;
inline constexpr int kZrocPoints = 25;

// Raises HierarchyError for a study that cannot be fitted (no usable row
// in some condition), or fewer than two participants.
HierarchyAnalysis AnalyseHierarchy(const HierarchyStudy& study, BinormalVariant variance,
                                   const HierarchySettings& settings);

}  // namespace quillon
