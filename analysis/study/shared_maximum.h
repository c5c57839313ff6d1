#pragma once
// The maximum of a joint model whose tables share mu_s, sigma_s or both,
// each keeping the rest of its parameters (its criteria at least). The
// tables' likelihoods are independent, so the joint maximum is the maximum
// over the shared values of the sum of the tables' profile likelihoods:
// Newton's method on the shared values, each step's value, slope and
// curvature made of every table's inner maximum (polished with the shared
// values held), its slopes in them and the Schur complement of its Hessian.
// That is Newton's method on the whole joint vector, in the small vectors
// of the single tables.

#include <optional>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"

namespace quillon {

enum class SharedQuantities { MuS, SigmaS, MuSAndSigmaS };

struct SharedMaximum {
    std::vector<RealVector> x;  // each table's point at the joint maximum
    Real negLogLik = 0.0L;      // the sum of the tables' objectives there
    bool sigmaAtFloor = false;  // the shared sigma_s sits on its floor
    int steps = 0;              // Newton steps on the shared values
};

// starts: each table's own maximum, in its objective's layout. The shared
// values start at the mean of the tables' own. Empty where a table's inner
// maximum cannot be reached, the curvature says there is no maximum, or
// sigma_s runs off.
std::optional<SharedMaximum> MaximiseShared(const std::vector<const BinormalObjective*>& objectives,
                                            const std::vector<RealVector>& starts, SharedQuantities shared);

}  // namespace quillon
