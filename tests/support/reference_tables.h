#pragma once
// Count tables and parameter vectors for the statistics tests, with the
// reference values that tests/support/reference_values.py computed for
// them (mpmath, 40 digits; see that script for the method).

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/positive_definite_factor.h"
#include "model/fit_data.h"
#include "toolkit/real_types.h"

namespace quillon::test {

// One row: YES/Noise, NO/Noise, YES/Signal, NO/Signal.
using Counts = std::array<Real, 4>;

inline FitData TableOf(std::initializer_list<Counts> rows) {
    FitData data;
    data.NData = static_cast<int>(rows.size());
    data.Resize(data.NData + 1);
    int i = 1;
    for (const Counts& row : rows) {
        data.YesNoise[i] = row[0];
        data.NoNoise[i] = row[1];
        data.YesSignal[i] = row[2];
        data.NoSignal[i] = row[3];
        ++i;
    }
    return data;
}

inline RealVector VectorOf(std::initializer_list<Real> values) {
    RealVector x;
    int i = 1;
    for (Real v : values) x[i++] = v;
    return x;
}

// sigma_s = t² + 0.001, so t = √(sigma_s - 0.001).
inline Real TOf(Real sigma) { return std::sqrt(sigma - 0.001L); }

// Mirror-symmetric about the negative diagonal: the unequal-variance maximum
// has sigma_s = 1 exactly, so unequal variance is no better at all.
inline FitData SymmetricTable() { return TableOf({{10, 90, 40, 60}, {30, 70, 70, 30}, {60, 40, 90, 10}}); }

// Drawn from mu_s = 2, sigma_s = 2: unequal variance is clearly better.
inline FitData WideSignalTable() { return TableOf({{138, 62, 179, 21}, {62, 138, 155, 45}, {13, 187, 120, 80}}); }

// The maxima of reference_values.py, in the minimiser's layout.
inline RealVector SymmetricEqualMaximum() {
    return VectorOf({1.036342545760678260321L, 1.286804913200910193713L, 0.5181712728803391301607L,
                     -0.2504623674402319333917L});
}
inline RealVector SymmetricUnequalMaximum() {
    return VectorOf({1.036342545760678260321L, TOf(1.0L), 1.286804913200910193713L, 0.5181712728803391301607L,
                     -0.2504623674402319333917L});
}
inline RealVector WideEqualMaximum() {
    return VectorOf({1.25934390068463516157L, -0.3228123327760123681366L, 0.4996458521250072408205L,
                     1.173104484462233916877L});
}
inline RealVector WideUnequalMaximum() {
    return VectorOf({2.020377478492414409952L, TOf(2.010477864772774116541L), -0.4963760810862832677825L,
                     0.4968900721851882051246L, 1.512972066843529791796L});
}

// A point a little short of x, as the minimiser leaves it: every component
// moved by a few parts in 10⁴ (alternating in sign, so no step direction is
// special).
inline RealVector ShortOf(const RealVector& x, int n, Real size = 3e-4L) {
    RealVector shifted = x;
    for (int j = 1; j <= n; ++j) shifted[j] += (j % 2 == 0 ? -size : size) * (1.0L + 0.1L * j);
    return shifted;
}

// Newton steps with sigma_s held where x has it: the point a minimiser
// stops at when it creeps along a valley in sigma_s.
inline RealVector BestCriteriaAndMeanFor(const YesNoObjective& objective, RealVector x) {
    std::vector<int> others;
    for (int j = 1; j <= objective.parameterCount(); ++j)
        if (j != 2) others.push_back(j);
    for (int step = 0; step < 40; ++step) {
        const auto e = objective.expand(x);
        const RealVector newton = PositiveDefiniteFactor::Of(e->hessian, others)->solve(e->gradient);
        for (int j : others) x[j] -= newton[j];
    }
    return x;
}

// x with natural parameter j (sigma_s itself at index 2 when free) moved by
// delta: the step of the finite-difference checks of the derivatives.
inline RealVector Moved(const BinormalObjective& objective, const RealVector& x, int j, Real delta) {
    if (objective.sigmaFree() && j == 2) return objective.withSigma(x, objective.sigmaS(x) + delta);
    RealVector moved = x;
    moved[j] += delta;
    return moved;
}

}  // namespace quillon::test
