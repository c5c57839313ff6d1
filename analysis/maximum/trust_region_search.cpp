#include "analysis/maximum/trust_region_search.h"

#include <algorithm>
#include <cmath>

#include "analysis/maximum/newton_polish.h"
#include "analysis/maximum/positive_definite_factor.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// Indices of mu_s and of sigma_s (a = mu_s/sigma_s and log sigma_s in the
// search's parameters).
constexpr int kMu = 1;
constexpr int kSigma = 2;

// The first radius: about one unit of a deviate, the scale of every parameter.
constexpr Real kStartRadius = 1.0L;
// Radii below this cannot move any parameter by a meaningful amount.
constexpr Real kSmallestRadius = 1e-14L;
// Enough for the few dozen steps a hard table needs, with room to spare;
// each step costs one expansion of the objective.
constexpr int kMaxSteps = 500;
// The shift of the Hessian grows by this factor until the step fits.
constexpr Real kShiftGrowth = 4.0L;
constexpr int kMaxShifts = 200;
// Classic trust-region thresholds (Nocedal and Wright, Algorithm 4.1).
constexpr Real kAcceptRatio = 1e-4L;
constexpr Real kShrinkRatio = 0.25L;
constexpr Real kGrowRatio = 0.75L;

// The objective's expansion in the search's parameters: the line's
// intercept a = mu_s/sigma_s and s = log sigma_s in place of mu_s and
// sigma_s. In these the ROC z_h = z_f/sigma_s + a flattens smoothly as s
// grows, where in (mu_s, sigma_s) mu_s would have to grow with sigma_s.
// With mu_s = a·e^s and sigma_s = e^s the chain rule gives
//   d/da = sigma·d/dmu,  d/ds = mu·d/dmu + sigma·d/dsigma,
// and the second derivatives of mu and sigma (d²mu/da ds = sigma,
// d²mu/ds² = mu, d²sigma/ds² = sigma) add the gradient's share.
// Below this sigma_s the search moves mu_s itself rather than the line's
// intercept: as sigma_s falls towards its floor the ROC steepens about a
// signal mean that stays put, while the intercept mu_s/sigma_s would race
// off and bend the valley the search follows.
constexpr Real kInterceptSigma = 1.0L;

bool MovesIntercept(const BinormalObjective& objective, const RealVector& x) {
    return objective.sigmaS(x) >= kInterceptSigma;
}

Expansion InLineCoordinates(const BinormalObjective& objective, const RealVector& x, const Expansion& e) {
    if (!objective.sigmaFree()) return e;
    const Real sigma = objective.sigmaS(x);
    // In (mu_s, s): d/ds = sigma·d/dsigma and d²sigma/ds² = sigma, mu_s unchanged.
    const bool intercept = MovesIntercept(objective, x);
    const Real mu = intercept ? objective.muS(x) : 0.0L;
    const int n = objective.parameterCount();
    // Columns of the Jacobian d(natural)/d(search) for a (or mu_s) and s.
    const auto column = [&](int natural, int search) -> Real {
        if (natural == kMu) return search == kMu ? (intercept ? sigma : 1.0L) : mu;
        if (natural == kSigma) return search == kMu ? 0.0L : sigma;
        return 0.0L;
    };
    Expansion t = e;
    for (int p : {kMu, kSigma}) {
        t.gradient[p] = column(kMu, p) * e.gradient[kMu] + column(kSigma, p) * e.gradient[kSigma];
        t.gradientScale[p] =
            std::fabs(column(kMu, p)) * e.gradientScale[kMu] + std::fabs(column(kSigma, p)) * e.gradientScale[kSigma];
        for (int j = 1; j <= n; ++j) {
            if (j == kMu || j == kSigma) continue;
            t.hessian[p][j] = column(kMu, p) * e.hessian[kMu][j] + column(kSigma, p) * e.hessian[kSigma][j];
            t.hessian[j][p] = t.hessian[p][j];
        }
        for (int q : {kMu, kSigma}) {
            Real sum = 0.0L;
            for (int u : {kMu, kSigma}) {
                for (int v : {kMu, kSigma}) sum += column(u, p) * e.hessian[u][v] * column(v, q);
            }
            t.hessian[p][q] = sum;
        }
    }
    if (intercept) {
        t.hessian[kMu][kSigma] += sigma * e.gradient[kMu];
        t.hessian[kSigma][kMu] += sigma * e.gradient[kMu];
    }
    t.hessian[kSigma][kSigma] += mu * e.gradient[kMu] + sigma * e.gradient[kSigma];
    return t;
}

Real Norm(const RealVector& v, const std::vector<int>& indices) {
    Real sum = 0.0L;
    for (int j : indices) sum += v[j] * v[j];
    return std::sqrt(sum);
}

// Whether every gradient component is within rounding of 0, judged against
// the sizes of the terms that make it up (as the polish judges it).
bool GradientAtRoundingLevel(const Expansion& e, const std::vector<int>& moving) {
    return std::all_of(moving.begin(), moving.end(), [&e](int j) {
        return std::fabs(e.gradient[j]) <= kGradientRounding * e.gradientScale[j];
    });
}

// The decrease of the quadratic model for the step -p: g·p - ½·pᵀHp.
Real PredictedDecrease(const Expansion& e, const std::vector<int>& moving, const RealVector& p) {
    Real linear = 0.0L;
    Real quadratic = 0.0L;
    for (int a : moving) {
        linear += e.gradient[a] * p[a];
        for (int b : moving) quadratic += p[a] * e.hessian[a][b] * p[b];
    }
    return linear - quadratic / 2.0L;
}

// The Levenberg-Marquardt step p (the search moves by -p): (H + shift·I)·p = g
// with the smallest shift, growing geometrically, that makes the shifted
// Hessian positive definite and p no longer than the radius.
std::optional<RealVector> StepWithin(const Expansion& e, const std::vector<int>& moving, Real radius) {
    Real largestDiagonal = 0.0L;
    for (int j : moving) largestDiagonal = std::fmax(largestDiagonal, std::fabs(e.hessian[j][j]));
    const Real firstShift = std::fmax(largestDiagonal, 1.0L) * 1e-12L;
    Real shift = 0.0L;
    for (int attempt = 0; attempt < kMaxShifts; ++attempt) {
        RealMatrix shifted = e.hessian;
        for (int j : moving) shifted[j][j] += shift;
        if (const auto factor = PositiveDefiniteFactor::Of(shifted, moving)) {
            const RealVector p = factor->solve(e.gradient);
            if (Norm(p, moving) <= radius) return p;
        }
        shift = shift == 0.0L ? firstShift : shift * kShiftGrowth;
    }
    return std::nullopt;
}

// x moved by -p in the search's parameters; sigma_s stops at its floor.
RealVector Moved(const BinormalObjective& objective, const RealVector& x, const std::vector<int>& moving,
                 const RealVector& p) {
    RealVector moved = x;
    for (int j : moving) moved[j] -= p[j];
    if (!objective.sigmaFree()) return moved;
    const Real sigma = objective.sigmaS(x);
    moved = objective.withSigma(moved, sigma * std::exp(-p[kSigma]));
    if (MovesIntercept(objective, x)) moved[kMu] = (objective.muS(x) / sigma - p[kMu]) * objective.sigmaS(moved);
    return moved;
}

// The expansion at a trial point, in the search's parameters; empty where
// the derivatives do not exist (the guard plateau) or evaluating raised a
// floating-point fault.
std::optional<Expansion> ExpansionAt(const BinormalObjective& objective, const RealVector& x) {
    try {
        std::optional<Expansion> e = objective.expand(x);
        if (!e || !std::isfinite(e->value)) return std::nullopt;
        return InLineCoordinates(objective, x, *e);
    } catch (const FloatingPointError&) {
        return std::nullopt;
    }
}

// How x lies past the runaway bounds, if it does.
std::optional<SearchEnd> RunawayOf(const BinormalObjective& objective, const RealVector& x,
                                   const std::vector<int>& moving) {
    if (objective.sigmaFree() && objective.sigmaS(x) > kRunawaySigma) return SearchEnd::SigmaRunsOff;
    // As sigma_s grows mu_s grows with it; the line's intercept mu_s/sigma_s
    // is what stays put where only sigma_s runs off. As sigma_s falls to its
    // floor the intercept grows while mu_s stays put (a steep ROC): only both
    // far out mean the signal's distribution runs off.
    const Real mu = std::fabs(objective.muS(x));
    const bool past = std::fmin(mu, mu / objective.sigmaS(x)) > kRunawayDeviate ||
                      std::any_of(moving.begin(), moving.end(), [&](int j) {
                          return j >= objective.firstCriterion() && std::fabs(x[j]) > kRunawayDeviate;
                      });
    if (past) return SearchEnd::CriteriaRunOff;
    return std::nullopt;
}

}  // namespace

SearchResult TrustRegionSearch(const BinormalObjective& objective, const RealVector& start) {
    SearchResult result;
    result.x = start;
    const std::vector<int> moving = objective.boundedParameters();
    std::optional<Expansion> e = ExpansionAt(objective, start);
    if (!e || moving.empty()) return result;
    Real radius = kStartRadius;
    for (int iteration = 0; iteration < kMaxSteps && radius >= kSmallestRadius; ++iteration) {
        if (GradientAtRoundingLevel(*e, moving)) {
            result.end = SearchEnd::Stationary;
            return result;
        }
        const std::optional<RealVector> p = StepWithin(*e, moving, radius);
        if (!p) return result;
        const Real predicted = PredictedDecrease(*e, moving, *p);
        // Below the objective's resolution the ratio of decreases is noise: a
        // step that does not raise the objective is as good as predicted (so
        // a search creeping out along sigma_s goes on), one that does ends
        // the search where the polish can judge the point.
        const bool belowResolution = !(predicted > kValueRounding * std::fabs(e->value));
        const RealVector trial = Moved(objective, result.x, moving, *p);
        std::optional<Expansion> atTrial = ExpansionAt(objective, trial);
        if (belowResolution && !(atTrial && atTrial->value <= e->value)) {
            result.end = SearchEnd::Stationary;
            return result;
        }
        const Real ratio = !atTrial ? -1.0L : belowResolution ? 1.0L : (e->value - atTrial->value) / predicted;
        const Real length = Norm(*p, moving);
        if (ratio < kShrinkRatio) {
            radius = length / 4.0L;
        } else if (ratio > kGrowRatio && length > radius / 2.0L) {
            radius = 2.0L * radius;
        }
        if (!(ratio > kAcceptRatio)) continue;
        result.x = trial;
        e = std::move(atTrial);
        if (const auto runaway = RunawayOf(objective, result.x, moving)) {
            result.end = *runaway;
            return result;
        }
    }
    return result;
}

PolishResult PolishOrSearch(const BinormalObjective& objective, const RealVector& start) {
    PolishResult polished = PolishMaximum(objective, start);
    if (polished.polished()) return polished;
    const SearchResult search = TrustRegionSearch(objective, start);
    polished = PolishMaximum(objective, search.x);
    const Real searched = objective.value(search.x);
    if (polished.polished() || !(searched < polished.value)) return polished;
    polished.x = search.x;
    polished.value = searched;
    return polished;
}

}  // namespace quillon
