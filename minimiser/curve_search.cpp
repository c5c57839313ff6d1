#include "minimiser/curve_search.h"

#include "minimiser/bracket_refinement.h"
#include "minimiser/curve_function.h"
#include "minimiser/vector_distances.h"

namespace quillon {

namespace {

// Halves the step from qd1 until one side of the curve falls below fStart;
// 0 when the step drops below tol first. Sets the orientation, preferring
// the backward side when both fall.
Real ProbeCurve(CurveFunction& g, Real fStart, Real tol) {
    Real step = g.Qd1();
    Real fPlus;
    Real fMinus;
    do {
        step = 0.5L * step;
        if (step < tol) return 0;
        fPlus = g(step);
        fMinus = g(-step);
    } while (!(fPlus < fStart || fMinus < fStart));
    g.SetOrientation(fMinus < fStart ? -1 : 1);
    return step;
}

}  // namespace

bool HistoryDistinct(const IterateHistory& history, int n, Real tol) {
    return MaxNormDistance(history[0], history[1], n) > tol && MaxNormDistance(history[1], history[2], n) > tol &&
           MaxNormDistance(history[2], history[0], n) > tol;
}

void CurveSearch(ObjectiveGate& objective, const IterateHistory& history, Real tol, Real eps,
                 RealVector& x) {
    CurveFunction g(objective, history);
    const Real fStart = objective(x);
    Real step = ProbeCurve(g, fStart, tol);
    if (step > 0) step = BracketAndRefine(g, fStart, step, g.Qd0() + g.Qd1(), tol, eps);
    const RealVector found = g.PointAt(step);
    for (int i = 1; i <= objective.N(); ++i) x[i] = found[i];
}

}  // namespace quillon
