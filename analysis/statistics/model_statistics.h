#pragma once
// How well one fitted binormal model fits and how sure its estimates are:
// goodness of fit against the saturated model, AIC, and standard errors with
// 95 % Wald intervals from the observed information at the estimate, for the
// parameters and (by the delta method) the derived indices of the ROC.

#include <optional>
#include <string>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/maximum/newton_polish.h"
#include "analysis/statistics/profile_interval.h"
#include "toolkit/real_types.h"

namespace quillon {

struct Interval {
    Real lower = 0.0L;
    Real upper = 0.0L;
};

// An estimate with its standard error, 95 % Wald interval
// (value ± 1.959964·se) and 95 % profile-likelihood interval. Each is empty
// where not estimable, and always for a quantity the model holds fixed
// (sigma_s and b of the equal-variance model).
struct Estimate {
    Real value = 0.0L;
    std::optional<Real> se;
    std::optional<Interval> ci95;
    std::optional<ProfileInterval> profile95;
};

struct ModelStatistics {
    // The objective (minus the log-likelihood without the binomial
    // coefficients) at the estimate.
    Real negLogLik = 0.0L;
    // Number of parameters of the model (the length of its vector).
    int parameters = 0;
    // Degrees of freedom against the saturated model: rates less
    // parameters, 2N - parameters for a yes/no table (may be 0 or negative).
    int df = 0;
    // G² = 2·Σ n·ln(n / expected) over the cells, the likelihood-ratio
    // statistic against the saturated model (each group's rates fitted
    // exactly); empty where a positive count has fitted probability 0.
    std::optional<Real> g2;
    // P(χ²(df) >= g2); empty unless df > 0 and g2 is present.
    std::optional<Real> pG2;
    // Pearson's χ² = Σ (n - expected)² / expected, with the same df; a cell
    // with count 0 adds its expected count. Empty where a positive count has
    // expected count 0.
    std::optional<Real> chi2;
    std::optional<Real> pChi2;
    // Akaike's criterion 2·negLogLik + 2·parameters; it carries the same
    // constant as negLogLik, which cancels between models of one table.
    Real aic = 0.0L;

    Estimate muS;
    Estimate sigmaS;             // 1 with no se for the equal-variance model
    std::vector<Estimate> lambda;  // lambda[i - 1] is criterion i
    Estimate a;                  // mu_s / sigma_s, the line's Z(h) at Z(f) = 0
    Estimate b;                  // 1 / sigma_s, the line's slope
    Estimate dA;                 // √2·mu_s / √(1 + sigma_s²); mu_s (d') for equal variance
    Estimate az;                 // Φ(d_a / √2), the area under the binormal ROC

    // The inverse of the observed information in the model's parameters
    // (mu_s, sigma_s for the unequal-variance model, then the criteria),
    // indexed like its vector from 1 to `parameters`; empty where no standard
    // error is estimable. The rows and columns of a parameter without a
    // standard error (one that runs off without bound) say nothing.
    std::optional<RealMatrix> covariance;

    // Plain sentences on what is not estimable and why.
    std::vector<Sentence> warnings;
};

// The statistics of a fit whose point (polished or not) is fit.x. Standard
// errors need a polished maximum; they are left empty for parameters that
// run off without bound (zero cells), for everything when sigma_s sits at
// its floor or the information matrix is singular. Profile intervals need a
// polished maximum too (AddProfileIntervals).
ModelStatistics AssessFit(const BinormalObjective& objective, const PolishResult& fit);

}  // namespace quillon
