#include "minimiser/bracket_refinement.h"

#include <cmath>

#include "minimiser/golden_section.h"
#include "minimiser/parabolic_step.h"

namespace quillon {

namespace {

// Refits inside the refinement loop before the golden-section search takes over.
constexpr int kMaxRefits = 20;

// An abscissa and the value of phi there.
struct Sample {
    Real t, f;
};

// Three samples a.t < b.t < c.t (in the normal case) with b.f below both ends.
struct Bracket {
    Sample a, b, c;
};

Bracket ExpandBracket(OneVariableFunction& phi, Real f0, Real firstStep) {
    // phi(firstStep) again although the probe knew it: the evaluation count depends on it.
    Bracket bracket{{0, f0}, {firstStep, phi(firstStep)}, {firstStep, 0}};
    do {
        bracket.c.t = 2 * bracket.c.t;
        bracket.c.f = phi(bracket.c.t);
    } while (!(bracket.c.f > bracket.b.f));
    return bracket;
}

ParabolicFit Refit(OneVariableFunction& phi, const Bracket& br, Real tol) {
    return ParabolicStep(phi, tol, br.a.t, br.b.t, br.c.t, br.a.f, br.b.f, br.c.f);
}

// The fit is useless when it failed, is no better than the left end, or left the bracket.
bool NeedsFallback(const ParabolicFit& fit, const Bracket& br) {
    return fit.value >= br.a.f || fit.vertex < br.a.t || fit.vertex > br.c.t || fit.Failed();
}

// The parabola predicted the value well enough, or the vertex has stopped moving.
bool Accepts(const ParabolicFit& fit, const Bracket& br, Real tol, Real eps) {
    const Real fStar = fit.value;
    const Real qStar = fit.predicted;
    const Real tStar = fit.vertex;
    return eps * (std::fabs(fStar) + std::fabs(qStar)) > std::fabs(fStar - qStar) ||
           eps > std::fabs(fStar) + std::fabs(qStar) ||
           std::fabs(br.b.t - tStar) < tol * (std::fabs(tStar) + std::fabs(br.b.t)) ||
           tol > std::fabs(tStar) + std::fabs(br.b.t);
}

// Puts the latest trial into the bracket. A lower value becomes the middle and
// pushes the old middle out to its side; otherwise the trial replaces the end
// on its side. A trial at the middle's abscissa counts as left of it, and an
// equal value as not lower.
void Insert(Bracket& br, const ParabolicFit& fit) {
    const Sample trial{fit.vertex, fit.value};
    const bool right = trial.t > br.b.t;
    if (trial.f < br.b.f) {
        (right ? br.a : br.c) = br.b;
        br.b = trial;
    } else {
        (right ? br.c : br.a) = trial;
    }
}

}  // namespace

Real BracketAndRefine(OneVariableFunction& phi, Real f0, Real firstStep, Real goldenLength, Real tol,
                      Real eps) {
    Bracket bracket = ExpandBracket(phi, f0, firstStep);
    ParabolicFit fit = Refit(phi, bracket, tol);
    if (NeedsFallback(fit, bracket)) return GoldenSection(phi, goldenLength, tol);
    if (Accepts(fit, bracket, tol, eps)) return fit.vertex;
    for (int k = 1;; ++k) {
        Insert(bracket, fit);
        fit = Refit(phi, bracket, tol);
        if (NeedsFallback(fit, bracket) || k > kMaxRefits) return GoldenSection(phi, goldenLength, tol);
        if (Accepts(fit, bracket, tol, eps)) return fit.vertex;
    }
}

}  // namespace quillon
