#include "analysis/hierarchy/profile_search.h"

#include <cmath>
#include <functional>

#include "toolkit/errors.h"

namespace quillon {

namespace {

// Each end is found to this absolute accuracy in the parameter.
constexpr Real kEndTolerance = 1e-7L;
// The search for a bracket steps out by the standard error, doubling.
constexpr int kBracketSteps = 12;
constexpr int kRootSteps = 60;
// The step where the information gives no standard error.
constexpr Real kFallbackStep = 0.1L;

// A root of f in [a, b] (f(a) < 0 < f(b) or the reverse) by the Illinois
// form of regula falsi.
std::optional<Real> Root(const std::function<Real(Real)>& f, Real a, Real fa, Real b, Real fb) {
    int side = 0;
    for (int step = 0; step < kRootSteps; ++step) {
        const Real c = (a * fb - b * fa) / (fb - fa);
        if (std::fabs(b - a) < kEndTolerance) return c;
        const Real fc = f(c);
        if (fc * fb > 0.0L) {
            b = c;
            fb = fc;
            if (side == -1) fa *= 0.5L;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb *= 0.5L;
            side = 1;
        }
        if (fc == 0.0L) return c;
    }
    return std::nullopt;
}

}  // namespace

std::vector<bool> FitHeld(const ModelLayout& layout, const HierarchicalFit& fit) {
    std::vector<bool> held(layout.size(), false);
    if (fit.tauMuAtFloor) held[layout.l11()] = true;
    if (fit.tauSigmaAtFloor) held[layout.l21()] = held[layout.l22()] = true;
    if (fit.rhoAtEdge) held[layout.l22()] = true;
    return held;
}

HierarchyInterval HierarchyProfileInterval(const HierarchyProfileTarget& target, const HierarchicalFit& fit) {
    const HierarchyProblem& problem = target.problem;
    const int k = target.k;
    std::vector<bool> held = FitHeld(problem.layout(), fit);
    // A polar factor's τ_σ on its floor leaves its angle free once it
    // moves off it.
    if (problem.layout().model().polarFactor && k == problem.layout().l21() && fit.tauSigmaAtFloor) {
        held[problem.layout().l22()] = false;
    }
    held[k] = true;
    const Real best = -fit.negLogLik;
    const Real centre = target.maximum.population[k];
    Real se = kFallbackStep * (1.0L + std::fabs(centre));
    if (target.standardError && *target.standardError > 0.0L) se = *target.standardError;
    const std::optional<Real> floor = target.floor;
    const std::optional<Real> ceiling = target.ceiling;

    HierarchyInterval interval;
    for (const Real side : {-1.0L, 1.0L}) {
        SearchPoint warm = target.maximum;
        std::optional<NewtonSystem> warmSystem;
        if (target.system) warmSystem = *target.system;
        // The profile deviance less the bound: negative inside the interval.
        const std::function<Real(Real)> excess = [&](Real t) {
            SearchPoint start = warm;
            start.population[k] = t;
            SearchEnd end = problem.search().Maximise(std::move(start), held, warmSystem ? &*warmSystem : nullptr, false);
            if (!end.converged) throw InvalidOperationError();
            warm = end.point;
            warmSystem = std::move(end.system);
            return std::max(0.0L, 2.0L * (best - end.point.logLik)) - kDevianceBound;
        };
        std::optional<Real> found;
        try {
            Real inside = centre;
            Real insideExcess = -kDevianceBound;
            Real distance = 2.0L * se;
            for (int step = 0; step < kBracketSteps && !found; ++step, distance *= 2.0L) {
                Real t = centre + side * distance;
                const std::optional<Real> bound = side < 0.0L ? floor : ceiling;
                const bool atBound = bound && (side < 0.0L ? t <= *bound : t >= *bound);
                if (atBound) t = *bound;
                const Real e = excess(t);
                if (e > 0.0L) {
                    found = Root(excess, inside, insideExcess, t, e);
                    break;
                }
                if (atBound) {
                    found = *bound;
                    break;
                }
                inside = t;
                insideExcess = e;
            }
        } catch (const QuillonError&) {
            found.reset();  // a profile the search could not maximise: the end stays open
        }
        (side < 0.0L ? interval.lower : interval.upper) = found;
    }
    return interval;
}

}  // namespace quillon
