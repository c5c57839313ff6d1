#include "minimiser/decomposition/ql_eigenvalues.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "minimiser/decomposition/halt_with_message.h"
#include "toolkit/floating_point_checks.h"

namespace quillon {

namespace {

// Off-diagonals below this fraction of the largest tridiagonal entry are negligible.
constexpr Real kNegligibleFraction = 1e-17L;

// The off-diagonal above row e, t[e−1][e]; strictly below the tolerance is negligible.
bool Negligible(const QlState& state, int e) {
    return std::fabs(state.t[e - 1][e]) < state.tolerance;
}

// Square root of a discriminant that is never negative for a symmetric block;
// rounding can push it slightly below 0 when the diagonal entries nearly
// coincide, and that counts as 0.
Real DiscriminantRoot(Real discriminant) {
    return std::sqrt(std::max(FiniteOrRaise(discriminant), Real(0)));
}

// The eigenvalue of smaller magnitude of the leading 2×2 block at lo; the
// first root on a tie.
Real Shift(const RealMatrix& t, int lo) {
    const Real a = t[lo][lo];
    const Real d = t[lo + 1][lo + 1];
    const Real b = -(a + d);
    const Real c = a * d - t[lo][lo + 1] * t[lo + 1][lo];
    const Real disc = DiscriminantRoot(b * b - 4 * c);
    const Real r1 = (-b + disc) * 0.5L;
    const Real r2 = (-b - disc) * 0.5L;
    return std::fabs(r1) > std::fabs(r2) ? r2 : r1;
}

}  // namespace

void QlEigenvalues(RealMatrix& t, int n, bool& ok) {
    ok = true;
    if (n <= 1) return;
    Real largest = std::fabs(t[1][1]);
    for (int i = 2; i <= n; ++i) {
        largest = std::max({largest, std::fabs(t[i][i]), std::fabs(t[i - 1][i])});
    }
    if (largest <= 0) return;
    QlState state{t, largest * kNegligibleFraction};
    QlSolveBlock(state, 1, n);
    ok = state.ok;
}

void QlSolveBlock(QlState& state, int lo, int hi) {
    if (lo >= hi) return;
    for (;;) {
        if (Negligible(state, hi)) {
            int e = hi - 1;
            while (e >= lo + 1 && Negligible(state, e)) --e;
            if (e < lo + 1) return;  // every off-diagonal of the block is negligible
            QlSolveBlock(state, lo, e);
            QlSolveBlock(state, e + 1, hi);
        } else {
            int e = hi - 1;
            while (e >= lo + 1 && !Negligible(state, e)) --e;
            if (e >= lo + 1) {
                QlSolveBlock(state, lo, e - 1);
                QlSolveBlock(state, e, hi);
            } else if (hi - lo == 1) {
                Eigen2x2(state.t, lo, hi);
            } else {
                Ql3(state, lo, hi);
            }
        }
        if (!state.ok) return;
    }
}

void Eigen2x2(RealMatrix& t, int a, int b) {
    const Real sum = t[a][a] + t[b][b];
    const Real disc = DiscriminantRoot(sum * sum - 4 * (t[a][a] * t[b][b] - t[a][b] * t[b][a]));
    t[a][a] = (sum - disc) * 0.5L;
    t[b][b] = (sum + disc) * 0.5L;
    if (std::fabs(t[a][a]) > std::fabs(t[b][b])) std::swap(t[a][a], t[b][b]);
    t[a][b] = 0;
    t[b][a] = 0;
}

void Ql3(QlState& state, int lo, int hi) {
    ++state.stepCount;
    if (state.stepCount > kMaxQlSteps) {
        state.ok = false;
        HaltWithMessage("ql3 is called too many times");
    }
    RealMatrix& t = state.t;
    const Real mu = Shift(t, lo);
    for (int i = lo; i <= hi; ++i) t[i][i] = t[i][i] - mu;

    // Shifted block = Q·L by plane rotations in rows i−1, i, working upwards.
    RealVector c;
    RealVector s;
    for (int i = hi; i >= lo + 1; --i) {
        const Real x = t[i - 1][i];  // not negligible, so not 0
        const Real y = t[i][i];
        const Real norm = std::sqrt(FiniteOrRaise(x * x + y * y));
        if (norm == 0) throw DivisionByZeroError();  // x·x underflowed
        const Real g = 1 / norm;
        c[i] = y * g;
        s[i] = -x * g;
        const Real above = t[i - 1][i - 1];
        const Real left = t[i][i - 1];
        t[i - 1][i] = 0;
        t[i][i] = c[i] * y - s[i] * x;
        t[i - 1][i - 1] = c[i] * above + s[i] * left;
        t[i][i - 1] = c[i] * left - s[i] * above;
        if (i > lo + 1) {
            const Real farLeft = t[i - 1][i - 2];
            t[i][i - 2] = -s[i] * farLeft;
            t[i - 1][i - 2] = c[i] * farLeft;
        }
    }
    // L·Q, in the same order.
    for (int i = hi; i >= lo + 1; --i) {
        const Real above = t[i - 1][i - 1];
        const Real left = t[i][i - 1];
        const Real diagonal = t[i][i];
        t[i - 1][i] = -s[i] * above;
        t[i - 1][i - 1] = c[i] * above;
        t[i][i - 1] = c[i] * left + s[i] * diagonal;
        t[i][i] = c[i] * diagonal - s[i] * left;
    }
    for (int i = lo; i <= hi - 1; ++i) t[i + 1][i] = t[i][i + 1];
    for (int i = lo; i <= hi; ++i) t[i][i] = t[i][i] + mu;
}

}  // namespace quillon
