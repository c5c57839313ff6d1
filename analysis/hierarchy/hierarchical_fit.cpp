/*
 * Maximises one model's likelihood in stages and turns the end point into the reported estimates.
 * The Laplace search hands its point and Newton matrix to the quadrature search; spreads found at
 * 0 are then fixed there and the search is run once more. Signs are settled after the last search,
 * and the summary reads that final point and covariance. Derived quantities carry a list of
 * parameter derivatives, from which their standard errors follow.
 */
#include "analysis/hierarchy/hierarchical_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/normal.h"

namespace quillon {

namespace {

using Gradient = std::vector<std::pair<int, Real>>;  // (parameter, derivative) of a derived quantity

// The delta method: the variance is gᵀ·C·g over the listed parameters. The double loop also sums a
// parameter listed twice correctly, so gradients may simply be concatenated.
std::optional<Real> StandardError(const std::optional<DenseMatrix>& covariance, const Gradient& gradient) {
    if (!covariance) return std::nullopt;
    Real variance = 0.0L;
    for (const auto& [i, gi] : gradient) {
        for (const auto& [k, gk] : gradient) variance += gi * gk * (*covariance)(i, k);
    }
    // An empty gradient, or one of held parameters alone, whose rows in the covariance are 0,
    // gives variance 0: no error is reported then, rather than an error of 0.
    if (!(variance > 0.0L)) return std::nullopt;
    return std::sqrt(variance);
}

// β_c or γ_c: the first condition's parameter plus the condition's difference.
Gradient ConditionGradient(int base, int difference) {
    Gradient g{{base, 1.0L}};
    if (difference >= 0) g.push_back({difference, 1.0L});
    return g;
}

Gradient Scaled(const Gradient& g, Real factor) {
    Gradient scaled;
    for (const auto& [i, d] : g) scaled.push_back({i, d * factor});
    return scaled;
}

Gradient Sum(Gradient a, const Gradient& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Real Value(const DenseVector& theta, const Gradient& linear) {
    Real v = 0.0L;
    for (const auto& [i, d] : linear) v += d * theta[i];
    return v;
}

PopulationCondition Condition(const ModelLayout& layout, const DenseVector& theta,
                              const std::optional<DenseMatrix>& covariance, int c) {
    PopulationCondition out;
    const Gradient beta = ConditionGradient(layout.beta(), layout.betaDifference(c));
    out.beta = {Value(theta, beta), StandardError(covariance, beta)};
    Gradient gamma;
    // Without a γ the gradient stays empty and out.gamma keeps its value 0, so sigma below is
    // exp(0) = 1 and has no standard error.
    if (layout.gamma() >= 0) {
        gamma = ConditionGradient(layout.gamma(), layout.gammaDifference(c));
        out.gamma = {Value(theta, gamma), StandardError(covariance, gamma)};
    }
    const Real sigma = std::exp(out.gamma.value);
    out.sigmaS = {sigma, StandardError(covariance, Scaled(gamma, sigma))};
    const Real spread = std::sqrt(1.0L + sigma * sigma);
    // With β = 1 and γ = 0, sigma is 1, spread √2 and d_a 1, so A_z is Φ(0.707), about 0.76.
    const Real dA = std::numbers::sqrt2_v<Real> * out.beta.value / spread;
    // d d_a / d γ = -d_a·σ² / (1 + σ²).
    const Gradient dAGradient = Sum(Scaled(beta, std::numbers::sqrt2_v<Real> / spread),
                                    Scaled(gamma, -dA * sigma * sigma / (spread * spread)));
    out.dA = {dA, StandardError(covariance, dAGradient)};
    const Real half = dA / std::numbers::sqrt2_v<Real>;
    out.az = {NormalTailsAndDensity(half).below,
              StandardError(covariance, Scaled(dAGradient, NormalPdf(half) / std::numbers::sqrt2_v<Real>))};
    return out;
}

struct Floors {
    bool tauMu = false;
    bool tauSigma = false;
    bool rhoEdge = false;
};

// Which of the random effects' parameters the maximum has on a floor or an
// edge; each is then set exactly there and held.
Floors FindFloors(const ModelLayout& layout, DenseVector& theta, std::vector<bool>& held) {
    Floors floors;
    if (std::fabs(theta[layout.l11()]) < kSpreadFloor) {
        floors.tauMu = true;
        theta[layout.l11()] = 0.0L;
        held[layout.l11()] = true;
    }
    if (layout.l21() >= 0) {
        const Real l21 = theta[layout.l21()];
        const Real l22 = theta[layout.l22()];
        // τ_σ is the length of the factor's second row, so both elements must be small together;
        // either alone may be near 0 with τ_σ well off its floor.
        if (std::hypot(l21, l22) < kSpreadFloor) {
            floors.tauSigma = true;
            theta[layout.l21()] = theta[layout.l22()] = 0.0L;
            held[layout.l21()] = held[layout.l22()] = true;
        } else if (!floors.tauMu && std::fabs(l22) < kSpreadFloor * std::fabs(l21)) {
            // The edge is relative, as |ρ| = |l21| / hypot(l21, l22): l21 = 0.5 with l22 = 1e-7 is
            // under the limit of 5e-7 and counts as |ρ| = 1.
            floors.rhoEdge = true;
            theta[layout.l22()] = 0.0L;
            held[layout.l22()] = true;
        }
    }
    return floors;
}

HierarchicalFit Summarise(const HierarchyProblem& problem, const HierarchyModel& model, int points, SearchEnd end,
                          const Floors& floors) {
    const ModelLayout& layout = problem.layout();
    const PreparedStudy& study = problem.study();
    // Both references point into end, so end must stay whole until the last statement moves it
    // into the fit.
    const DenseVector& theta = end.point.population;
    const std::optional<DenseMatrix>& covariance = end.covariance;
    HierarchicalFit fit;
    fit.model = model;
    fit.points = points;
    fit.converged = end.converged;
    // Counts the last search alone; iterations of the earlier stages are not added.
    fit.iterations = end.iterations;
    fit.negLogLik = -end.point.logLik;
    // Parameters held at a floor are counted too, so meeting a floor leaves the penalty of AIC and
    // BIC unchanged.
    fit.parameters = layout.size();
    for (const DenseVector& criteria : end.point.criteria) fit.parameters += static_cast<int>(criteria.size());
    fit.aic = 2.0L * fit.negLogLik + 2.0L * fit.parameters;
    fit.bic = 2.0L * fit.negLogLik + fit.parameters * std::log(study.trials);
    for (int c = 0; c < layout.conditions(); ++c) fit.conditions.push_back(Condition(layout, theta, covariance, c));

    const Real l11 = theta[layout.l11()];
    const Real sign = l11 < 0.0L ? -1.0L : 1.0L;
    fit.tauMuAtFloor = floors.tauMu;
    fit.tauMu = {std::fabs(l11), floors.tauMu ? std::nullopt : StandardError(covariance, {{layout.l11(), sign}})};
    if (layout.l21() >= 0) {
        const Real l21 = theta[layout.l21()];
        const Real l22 = theta[layout.l22()];
        const Real tau = std::hypot(l21, l22);
        fit.tauSigmaAtFloor = floors.tauSigma;
        fit.rhoAtEdge = floors.rhoEdge;
        if (floors.tauSigma) {
            fit.tauSigma = HierarchyEstimate{0.0L, std::nullopt};
        } else {
            fit.tauSigma = HierarchyEstimate{tau, StandardError(covariance, {{layout.l21(), l21 / tau}, {layout.l22(), l22 / tau}})};
            if (!floors.tauMu) {
                // ρ = sign(l11)·l21 / τ_σ.
                const Real cube = tau * tau * tau;
                // For l21 = 0.3 and l22 = 0.4, τ_σ is 0.5 and ρ 0.6, with derivatives 0.16 / 0.125
                // = 1.28 and -0.12 / 0.125 = -0.96. On the edge l22 is 0 and both vanish.
                fit.rho = HierarchyEstimate{sign * l21 / tau,
                                   floors.rhoEdge ? std::nullopt
                                                  : StandardError(covariance, {{layout.l21(), sign * l22 * l22 / cube},
                                                                               {layout.l22(), -sign * l21 * l22 / cube}})};
            }
        }
    }

    for (std::size_t j = 0; j < study.rows.size(); ++j) {
        const RandomEffects& b = end.point.modes[j];
        ParticipantEffects effects;
        effects.participant = study.participant[j];
        effects.u = l11 * b[0];
        if (layout.l21() >= 0) effects.v = theta[layout.l21()] * b[0] + theta[layout.l22()] * b[1];
        std::vector<int> seen;
        for (int c : study.rows[j].condition) {
            // One table for each distinct condition, in order of first appearance: rows of
            // conditions 0, 1, 0 give two.
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            seen.push_back(c);
            effects.tables.push_back({c, fit.conditions[c].beta.value + effects.u,
                                      std::exp(fit.conditions[c].gamma.value + effects.v)});
        }
        fit.participants.push_back(std::move(effects));
    }
    fit.end = std::move(end);
    return fit;
}

// The likelihood is even in the sign of each column of the factor (b_i →
// -b_i): each column is turned so that its diagonal element is at least 0,
// the modes and the covariance with it, so that τ_μ = l11 and a profile of
// l11 from 0 upwards is the profile of τ_μ.
void TurnColumns(const ModelLayout& layout, SearchEnd& end) {
    DenseVector& theta = end.point.population;
    std::vector<Real> sign(theta.size(), 1.0L);
    if (theta[layout.l11()] < 0.0L) {
        // l21 shares the first column with l11, so both turn with b[0]: l11 = -0.5 and b[0] = 0.4
        // become 0.5 and -0.4, and u stays -0.2.
        sign[layout.l11()] = -1.0L;
        if (layout.l21() >= 0) sign[layout.l21()] = -1.0L;
        for (RandomEffects& b : end.point.modes) b[0] = -b[0];
    }
    if (layout.l22() >= 0 && theta[layout.l22()] < 0.0L) {
        sign[layout.l22()] = -1.0L;
        for (RandomEffects& b : end.point.modes) b[1] = -b[1];
    }
    for (std::size_t i = 0; i < theta.size(); ++i) {
        theta[i] *= sign[i];
        if (!end.covariance) continue;
        // Variances keep their value; a covariance changes sign when just one of its two
        // parameters was turned.
        for (std::size_t k = 0; k < theta.size(); ++k) (*end.covariance)(i, k) *= sign[i] * sign[k];
    }
}

HierarchicalFit Fit(const PreparedStudy& study, int conditions, const HierarchyModel& model,
                    const HierarchySettings& settings, const SearchPoint* from, const ModelLayout* fromLayout) {
    const HierarchyProblem laplace(study, model, conditions, 1, settings.jobs);
    // fromLayout is dereferenced whenever from is given, so the two must come as a pair.
    const SearchPoint start = from ? laplace.Translate(*from, *fromLayout) : laplace.Start();
    std::vector<bool> held(laplace.layout().size(), false);
    const bool laplaceOnly = settings.points == 1;
    // The covariance is asked of this search only when no quadrature stage follows to replace it.
    SearchEnd end = laplace.search().Maximise(start, held, nullptr, laplaceOnly);
    const HierarchyProblem quadrature(study, model, conditions, settings.points, settings.jobs);
    // held is captured by reference, so the rerun sees what FindFloors fixed. The earlier Newton
    // matrix can still start it, since held parameters are masked when a step is solved, not when
    // the matrix is made.
    const auto again = [&](SearchEnd from) {
        return quadrature.search().Maximise(std::move(from.point), held, from.system ? &*from.system : nullptr);
    };
    if (!laplaceOnly) end = again(std::move(end));
    const Floors floors = FindFloors(quadrature.layout(), end.point.population, held);
    // FindFloors has moved the point, so its likelihood, modes and covariance are out of date
    // until the search is repeated.
    if (floors.tauMu || floors.tauSigma || floors.rhoEdge) end = again(std::move(end));
    TurnColumns(quadrature.layout(), end);
    return Summarise(quadrature, model, settings.points, std::move(end), floors);
}

}  // namespace

HierarchicalFit FitHierarchicalModel(const PreparedStudy& study, int conditions, const HierarchyModel& model,
                                     const HierarchySettings& settings) {
    return Fit(study, conditions, model, settings, nullptr, nullptr);
}

// The start is translated from fromLayout into this model's layout before the Laplace search, so
// the two models may differ.
HierarchicalFit FitHierarchicalModelFrom(const PreparedStudy& study, int conditions, const HierarchyModel& model,
                                         const HierarchySettings& settings, const SearchPoint& from,
                                         const ModelLayout& fromLayout) {
    return Fit(study, conditions, model, settings, &from, &fromLayout);
}

}  // namespace quillon
