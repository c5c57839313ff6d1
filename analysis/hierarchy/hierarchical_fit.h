#pragma once
// One hierarchical model fitted to a study, and what is said of its
// maximum: the population's parameters and indices per condition with
// standard errors from the observed information of the marginal likelihood
// (the criteria profiled out), the random effects' SDs and correlation,
// −log L, AIC and BIC, and each participant's conditional modes with the
// shrunken mu_s and sigma_s of its tables.
//
// The search is the Laplace approximation's first, from the rows' own
// rates, then the quadrature's from there. A random effect's SD whose
// maximum is on its floor 0 is fitted there, held exactly at 0, and said.

#include <optional>
#include <string>
#include <vector>

#include "analysis/hierarchy/hierarchical_search.h"
#include "analysis/hierarchy/hierarchy_problem.h"
#include "analysis/hierarchy/hierarchy_study.h"

namespace quillon {

struct HierarchySettings {
    // Gauss-Hermite points in each dimension of the random effects; 1 is
    // the Laplace approximation. Nine points leave an error far below the
    // rounding of a study's log-likelihood for tables of 20 trials or more.
    int points = 9;
    int jobs = 1;  // threads sharing the participants of each evaluation
};

struct HierarchyEstimate {
    Real value = 0.0L;
    std::optional<Real> standardError;  // empty where the information is not positive definite
};

// The population of one condition: u = v = 0.
struct PopulationCondition {
    HierarchyEstimate beta;   // mu_s
    HierarchyEstimate gamma;  // ln sigma_s (0, no error, for equal variance)
    HierarchyEstimate sigmaS;
    HierarchyEstimate dA;  // √2·mu_s / √(1 + sigma_s²)
    HierarchyEstimate az;  // Φ(d_a / √2)
};

struct ShrunkenTable {
    int condition = 0;
    Real muS = 0.0L;     // β_c + u_j
    Real sigmaS = 1.0L;  // exp(γ_c + v_j)
};

struct ParticipantEffects {
    int participant = 0;  // index into the study's participants
    Real u = 0.0L;        // the conditional mode of the mu_s effect
    Real v = 0.0L;        // and of the ln sigma_s effect (0 without one)
    std::vector<ShrunkenTable> tables;
};

struct HierarchicalFit {
    HierarchyModel model;
    int points = 1;
    bool converged = false;
    int iterations = 0;
    Real negLogLik = 0.0L;  // without the binomial coefficients, as every fit of the program
    int parameters = 0;     // population parameters and every criterion
    Real aic = 0.0L;
    Real bic = 0.0L;  // with ln(every trial of every row used)
    std::vector<PopulationCondition> conditions;
    HierarchyEstimate tauMu;
    std::optional<HierarchyEstimate> tauSigma;  // with a random sigma_s only
    std::optional<HierarchyEstimate> rho;       // where both SDs are off their floors
    bool tauMuAtFloor = false;
    bool tauSigmaAtFloor = false;
    bool rhoAtEdge = false;  // |ρ| = 1: the effects' covariance singular, on the edge of its range
    std::vector<ParticipantEffects> participants;
    // The maximum itself, for the tests and intervals built on it.
    SearchEnd end;
};

// The SD of a random effect below this at the search's end is on its
// floor: the search meets 0 from either side (the likelihood is even
// there), so an interior maximum is never this close to it.
inline constexpr Real kSpreadFloor = 1e-6L;

// The model fitted from the rows' own rates; `from` (a fitted point of
// another model of the same study, with its layout) is a start instead.
HierarchicalFit FitHierarchicalModel(const PreparedStudy& study, int conditions, const HierarchyModel& model,
                                     const HierarchySettings& settings);
HierarchicalFit FitHierarchicalModelFrom(const PreparedStudy& study, int conditions, const HierarchyModel& model,
                                         const HierarchySettings& settings, const SearchPoint& from,
                                         const ModelLayout& fromLayout);

}  // namespace quillon
