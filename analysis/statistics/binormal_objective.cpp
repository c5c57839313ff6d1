/*
 * Answers questions about sigma_s and the finite parameters for every binormal model, from the
 * model's own sigmaFree and unboundedParameters.
 */
#include "analysis/statistics/binormal_objective.h"

#include <algorithm>

#include "model/likelihood.h"

namespace quillon {

Real BinormalObjective::sigmaS(const RealVector& x) const {
    return sigmaFree() ? UnequalSigma(x[2]) : 1.0L;
}

bool BinormalObjective::sigmaAtFloor(const RealVector& x) const {
    // Compares mapped values, so an x[2] whose sigma rounds to the floor counts too.
    return sigmaFree() && UnequalSigma(x[2]) == UnequalSigma(0.0L);
}

std::vector<int> BinormalObjective::boundedParameters() const {
    const std::vector<int> unbounded = unboundedParameters();
    std::vector<int> bounded;
    for (int j = 1; j <= parameterCount(); ++j) {
        if (std::find(unbounded.begin(), unbounded.end(), j) == unbounded.end()) bounded.push_back(j);
    }
    return bounded;
}

}  // namespace quillon
