#include "minimiser/decomposition/householder_tridiagonal.h"

#include <cmath>

#include "toolkit/floating_point_checks.h"

namespace quillon {

namespace {

// Reflections shorter than this fraction of the largest entry are skipped.
constexpr Real kReflectionTolerance = 1e-17L;

Real LargestUpperEntry(const RealMatrix& t, int n) {
    Real largest = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            if (std::fabs(t[i][j]) > largest) largest = std::fabs(t[i][j]);
        }
    }
    return largest;
}

// Reflects the trailing block k+1..n so that row k right of the diagonal
// becomes (s, 0, …, 0). The zeroed entries are not written.
void ReduceRow(RealMatrix& t, int n, int k, Real tolerance) {
    Real sigmaSquared = 0;
    for (int j = k + 1; j <= n; ++j) sigmaSquared += t[k][j] * t[k][j];
    FiniteOrRaise(sigmaSquared);
    // s opposite in sign to t[k][k+1], so that t[k][k+1] − s does not cancel.
    const Real s = t[k][k + 1] > 0 ? -std::sqrt(sigmaSquared) : std::sqrt(sigmaSquared);
    if (std::fabs(s) <= (n - k) * tolerance) return;

    RealVector w;
    w[k + 1] = t[k][k + 1] - s;
    for (int j = k + 2; j <= n; ++j) w[j] = t[k][j];
    const Real h = FiniteOrRaise((2 * s) * (s - t[k][k + 1]));  // |w|², never negative
    const Real r = std::sqrt(h);
    if (r <= tolerance) return;

    RealVector u;
    for (int j = k + 1; j <= n; ++j) u[j] = w[j] * (1 / r);
    RealVector p;
    for (int i = k + 1; i <= n; ++i) {
        Real sum = 0;
        for (int j = k + 1; j <= n; ++j) sum += t[i][j] * u[j];
        p[i] = sum;
    }
    Real kappa = 0;
    for (int j = k + 1; j <= n; ++j) kappa += u[j] * p[j];
    RealVector q;
    for (int i = k + 1; i <= n; ++i) q[i] = 2 * (p[i] - kappa * u[i]);

    t[k][k + 1] = s;
    t[k + 1][k] = s;
    // T := H·T·H with H = I − 2·u·uᵀ, as a symmetric rank-two update.
    for (int i = k + 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            t[i][j] = (t[i][j] - u[i] * q[j]) - q[i] * u[j];
            t[j][i] = t[i][j];
        }
    }
}

}  // namespace

void HouseholderTridiagonal(RealMatrix& t, int n) {
    const Real largest = LargestUpperEntry(t, n);
    if (largest <= 0) return;
    const Real tolerance = largest * kReflectionTolerance;
    for (int k = 1; k <= n - 2; ++k) ReduceRow(t, n, k, tolerance);
}

}  // namespace quillon
