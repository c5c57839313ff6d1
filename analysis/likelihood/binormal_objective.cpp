/*
 * Translates between sigma_s and its coordinate t in the minimiser's vector, and lists the
 * parameters that have a finite best value as the complement of unboundedParameters.
 */
#include "analysis/likelihood/binormal_objective.h"

#include <algorithm>
#include <cmath>

#include "model/likelihood.h"

namespace quillon {

Real BinormalObjective::sigmaS(const RealVector& x) const {
    return sigmaFree() ? UnequalSigma(x[2]) : 1.0L;
}

Real BinormalObjective::sigmaFloor() {
    return UnequalSigma(0.0L);
}

bool BinormalObjective::sigmaAtFloor(const RealVector& x) const {
    // Exact equality works because both sides come from UnequalSigma: a t whose square is lost in
    // rounding beside 0.001 also counts as the floor.
    return sigmaFree() && sigmaS(x) == sigmaFloor();
}

RealVector BinormalObjective::withSigma(const RealVector& x, Real sigma) const {
    RealVector moved = x;
    // Inverts sigma = t·t + 0.001: 4.001 gives |t| = 2. The clamp at 0 keeps a sigma below the
    // floor from producing a NaN root.
    if (sigmaFree()) moved[2] = std::copysign(std::sqrt(std::fmax(sigma - sigmaFloor(), 0.0L)), x[2]);
    return moved;
}

std::vector<int> BinormalObjective::boundedParameters() const {
    const std::vector<int> unbounded = unboundedParameters();
    std::vector<int> bounded;
    for (int j = 1; j <= parameterCount(); ++j) {
        if (std::find(unbounded.begin(), unbounded.end(), j) == unbounded.end()) bounded.push_back(j);
    }
    return bounded;
}

void AddSignalDeviateCurvature(Expansion& e, int criterion, Real slope, Real z, Real s) {
    constexpr int kMu = 1;
    constexpr int kSigma = 2;
    const Real curvature = slope * s * s;
    e.hessian[criterion][kSigma] -= curvature;
    e.hessian[kSigma][criterion] -= curvature;
    e.hessian[kMu][kSigma] += curvature;
    e.hessian[kSigma][kMu] += curvature;
    e.hessian[kSigma][kSigma] += 2.0L * z * curvature;
}

}  // namespace quillon
