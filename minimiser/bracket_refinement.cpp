#include "minimiser/bracket_refinement.h"

#include <cmath>

#include "minimiser/golden_section.h"
#include "minimiser/parabolic_step.h"

namespace quillon {

namespace {

// Refits inside the refinement loop before the golden-section search takes over.
constexpr int kMaxRefits = 20;

// Three abscissae a < b < c (in the normal case) with f(b) below both ends.
struct Bracket {
    Real ta, fa, tb, fb, tc, fc;
};

Bracket ExpandBracket(OneVariableFunction& phi, Real f0, Real firstStep) {
    Bracket b{0, f0, firstStep, 0, firstStep, 0};
    b.fb = phi(b.tb);  // evaluated again although the probe knew it: the count of evaluations depends on it
    do {
        b.tc = 2 * b.tc;
        b.fc = phi(b.tc);
    } while (!(b.fc > b.fb));
    return b;
}

ParabolicFit Refit(OneVariableFunction& phi, const Bracket& b, Real tol) {
    return ParabolicStep(phi, tol, b.ta, b.tb, b.tc, b.fa, b.fb, b.fc);
}

// The fit is useless when it failed, is no better than the left end, or left the bracket.
bool NeedsFallback(const ParabolicFit& fit, const Bracket& b) {
    return fit.value >= b.fa || fit.vertex < b.ta || fit.vertex > b.tc || fit.Failed();
}

// The parabola predicted the value well enough, or the vertex has stopped moving.
bool Accepts(const ParabolicFit& fit, const Bracket& b, Real tol, Real eps) {
    const Real fStar = fit.value;
    const Real qStar = fit.predicted;
    const Real tStar = fit.vertex;
    return eps * (std::fabs(fStar) + std::fabs(qStar)) > std::fabs(fStar - qStar) ||
           eps > std::fabs(fStar) + std::fabs(qStar) ||
           std::fabs(b.tb - tStar) < tol * (std::fabs(tStar) + std::fabs(b.tb)) ||
           tol > std::fabs(tStar) + std::fabs(b.tb);
}

// Puts the latest trial into the bracket; ties go to the outer ends.
void Insert(Bracket& b, const ParabolicFit& fit) {
    if (fit.vertex > b.tb) {
        if (fit.value < b.fb) {
            b.ta = b.tb;
            b.fa = b.fb;
            b.tb = fit.vertex;
            b.fb = fit.value;
        } else {
            b.tc = fit.vertex;
            b.fc = fit.value;
        }
    } else if (fit.value < b.fb) {
        b.tc = b.tb;
        b.fc = b.fb;
        b.tb = fit.vertex;
        b.fb = fit.value;
    } else {
        b.ta = fit.vertex;
        b.fa = fit.value;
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
