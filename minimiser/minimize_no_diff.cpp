#include "minimiser/minimize_no_diff.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "minimiser/curve_search.h"
#include "minimiser/direction_curvature.h"
#include "minimiser/line_search.h"
#include "minimiser/no_diff_state.h"
#include "minimiser/principal_axes.h"
#include "minimiser/uniform_random.h"
#include "minimiser/vector_distances.h"
#include "toolkit/errors.h"
#include "toolkit/number_text.h"

namespace quillon {

namespace {

// The restart shake moves each coordinate up by less than this many tol.
constexpr Real kShakeInTol = 100;
// The curvature estimates start from a half step of this many tol.
constexpr Real kCurvatureStepInTol = 10;
// Precision and exponent digits of the progress line's number.
constexpr int kProgressPrecision = 19;
constexpr int kProgressDigits = 4;
// How far, relative to |final| + |best| with an absolute floor of 1 for
// minima near 0, the value at the run's final point must lie above the best
// value it evaluated before the best point is returned instead. Far above
// rounding, and far above what the restart shake (less than 100·tol per
// coordinate) can cost at a minimum, so an ordinary run keeps its final point
// to the bit.
constexpr Real kBestPointMargin = 1e-6L;
// Searches begun again from the best point, at most; each must find a point
// better by the margin. A bound, so the run ends whatever the objective; the
// random tables need at most four.
constexpr int kMaxResumptions = 10;

enum class PassesOutcome { Completed, Stalled, RunEnds };

// Searches along `Directions` row r from `point` (automatic initial step) and moves the point.
void SearchAndMove(NoDiffState& s, int r, RealVector& point) {
    s.Step = -1.0L;
    LineSearch(s.Fn, point, s.Directions[r], s.Step, s.Tol, s.Eps);
    for (int i = 1; i <= s.N; ++i) point[i] = point[i] + s.Step * s.Directions[r][i];
}

// One-sided: every coordinate grows by at least 0 and by less than 100·tol.
void ShakePoint(NoDiffState& s, UniformRandom& random) {
    for (int i = 1; i <= s.N; ++i) s.X[i] = s.X[i] + random.Next() * (kShakeInTol * s.Tol);
}

void RefreshDirections(NoDiffState& s) {
    if (s.HistoryCount > 1) {
        for (int i = 1; i <= s.N; ++i) {
            s.Curvature[i] = DirectionCurvature(s.Fn, s.X, s.Directions[i], kCurvatureStepInTol * s.Tol, s.Eps);
        }
        UpdatePrincipalAxes(s);
    } else {
        ResetToCoordinateAxes(s.Directions, s.N);
    }
}

// Searches along the net displacement of a pass (row N) from X with a unit
// first step, moves X there and makes row N a unit vector.
void FollowDisplacement(NoDiffState& s) {
    s.Step = 1.0L;
    RealVector& displacement = s.Directions[s.N];
    LineSearch(s.Fn, s.X, displacement, s.Step, s.Tol, s.Eps);
    Real squares = 0;
    for (int i = 1; i <= s.N; ++i) {
        s.PassPoint[i] = s.X[i] + s.Step * displacement[i];
        squares += displacement[i] * displacement[i];
    }
    const Real length = std::sqrt(FiniteOrRaise(squares));  // never 0: the pass moved more than tol
    for (int i = 1; i <= s.N; ++i) displacement[i] = displacement[i] / length;
    for (int i = 1; i <= s.N; ++i) s.X[i] = s.PassPoint[i];
}

// N passes of Powell's method: search along every direction, drop the first,
// append the net displacement and search along it.
PassesOutcome MakePasses(NoDiffState& s) {
    for (int pass = s.N; pass >= 1; --pass) {
        s.PassPoint = s.X;
        for (int j = 1; j <= s.N; ++j) {
            s.ProcessMessages();
            SearchAndMove(s, j, s.PassPoint);
            if (j < s.N) {
                s.Directions[j] = s.Directions[j + 1];
            } else {
                for (int i = 1; i <= s.N; ++i) s.Directions[s.N][i] = s.PassPoint[i] - s.X[i];
            }
        }
        if (MaxNormDistance(s.PassPoint, s.X, s.N) <= s.Tol || s.Restarted) {
            // The pass after a restart ends the run; X keeps its value from before that pass.
            if (s.Restarted) return PassesOutcome::RunEnds;
            s.HistoryCount = 1;
            s.Restarted = true;
            return PassesOutcome::Stalled;
        }
        FollowDisplacement(s);
    }
    return PassesOutcome::Completed;
}

// Records X in the history; with a full, well-spread history searches along
// the curve through it, otherwise starts the history (and the directions) afresh.
// Returns whether the curve search ran.
bool UpdateHistory(NoDiffState& s) {
    if (s.HistoryCount <= 2) {
        s.History[s.HistoryCount - 1] = s.X;
        ++s.HistoryCount;
        return false;
    }
    s.History[2] = s.X;
    if (!HistoryDistinct(s.History, s.N, s.Tol)) {
        s.HistoryCount = 1;
        return false;
    }
    CurveSearch(s.Fn, s.History, s.Tol, s.Eps, s.X);
    return true;
}

void ShowTemporalValue(NoDiffState& s) {
    const Real value = s.Fn(s.X);
    s.Host.ShowProgressLine("Temporal Function Value = " +
                            FloatToStrF(value, FloatFormat::General, kProgressPrecision, kProgressDigits));
}

// The end-of-iteration test on the move of the iteration and on the change of the value.
bool HasConverged(NoDiffState& s) {
    Real move = 0;
    Real size = 0;
    for (int i = 1; i <= s.N; ++i) {
        move = std::max(move, std::fabs(s.StartPoint[i] - s.X[i]));
        size = std::max(size, std::fabs(s.StartPoint[i]) + std::fabs(s.X[i]));
    }
    const Real f1 = s.Fn(s.X);
    const Real f0 = s.Fn(s.StartPoint);
    return move < s.Tol * size || size < s.Tol || std::fabs(f1 - f0) < s.Eps * (std::fabs(f1) + std::fabs(f0)) ||
           std::fabs(f1) + std::fabs(f0) < s.Eps;
}

// The outer iterations, from X, until the convergence test passes or the
// pass after a restart ends them.
void Iterate(NoDiffState& s, UniformRandom& random, MinimizeSummary& summary) {
    s.HistoryCount = 1;
    s.Restarted = false;
    s.Converged = false;
    summary.restarted = false;
    while (!s.Converged) {
        ++summary.outerIterations;
        s.ProcessMessages();
        if (s.Restarted) ShakePoint(s, random);
        s.Converged = false;
        s.StartPoint = s.X;
        RefreshDirections(s);
        SearchAndMove(s, s.N, s.X);

        const PassesOutcome outcome = MakePasses(s);
        if (outcome == PassesOutcome::RunEnds) {
            summary.restarted = true;
            return;
        }
        if (outcome == PassesOutcome::Stalled) continue;

        s.Restarted = false;
        if (UpdateHistory(s)) ++summary.curveSearches;
        ShowTemporalValue(s);
        s.Converged = HasConverged(s);
    }
}

// Whether `higher` lies above `lower` by more than the margin.
bool FarAbove(Real higher, Real lower) {
    return higher - lower > kBestPointMargin * (std::fabs(higher) + std::fabs(lower) + 1);
}

// The outer iterations from X, then again from the best point while the
// point they end on lies far above it.
void IterateToBestPoint(NoDiffState& s, UniformRandom& random, MinimizeSummary& summary) {
    Iterate(s, random, summary);
    // The searches hand back points they never compared with the ones they
    // evaluated: a golden-section midpoint, or the shaken point that the pass
    // after a restart returns unchanged. Where the objective has cliffs (a
    // guard value for a probability that rounds to 0), such a point can lie
    // far above the start. The best point seen is then the better answer, but
    // it is a point on the way, not a minimum: the iterations begin again
    // there, as long as each such search still finds a better point.
    Real bestAtResumption = 0;
    while (FarAbove(s.Fn(s.X), s.Fn.BestValue())) {
        summary.bestPointTaken = true;
        for (int i = 1; i <= s.N; ++i) s.X[i] = s.Fn.BestPoint()[i];
        const bool improved = summary.resumptions == 0 || FarAbove(bestAtResumption, s.Fn.BestValue());
        if (!improved || summary.resumptions == kMaxResumptions) break;
        bestAtResumption = s.Fn.BestValue();
        ++summary.resumptions;
        Iterate(s, random, summary);
    }
}

MinimizeSummary MinimizeFrom(ObjectiveFn fn, int n, RealVector& x, const NoDiffTolerances& tolerances,
                             MinimiserHost& host, std::uint64_t seed) {
    host.OpenProgress();
    UniformRandom random(seed);
    NoDiffState s(fn, n, x, tolerances.tol, tolerances.eps, host, tolerances.maxEvaluations);
    MinimizeSummary summary;
    try {
        IterateToBestPoint(s, random, summary);
    } catch (const EvaluationBoundReached&) {
        summary.cut = MinimiserCut::WorkBound;
    } catch (const StopRequestedByHost&) {
        summary.cut = MinimiserCut::Stopped;
    }
    if (summary.cut != MinimiserCut::None && s.Fn.Evaluations() > 0) {
        for (int i = 1; i <= s.N; ++i) s.X[i] = s.Fn.BestPoint()[i];
    }
    summary.evaluations = s.Fn.Evaluations();
    host.CloseProgress();
    return summary;
}

}  // namespace

MinimizeSummary MinimizeNoDiff(ObjectiveFn fn, int n, RealVector& x, const NoDiffTolerances& tolerances,
                               MinimiserHost& host, std::uint64_t seed) {
    try {
        return MinimizeFrom(fn, n, x, tolerances, host, seed);
    } catch (const FatalNumericalError& error) {
        host.ShowFatalStop(error.what());
        throw;
    }
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace quillon
