#pragma once
// A joint model of several tables maximised over its whole vector at once:
// the shared mu_s and sigma_s and every table's own parameters in one
// Levenberg-Marquardt search on the summed derivatives. The study builds
// its joint maxima from the tables' profiles instead; this is the plain
// way, to check it against.

#include <optional>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"

namespace quillon {

struct WholeVectorModel {
    bool sharedMu = false;
    bool sharedSigma = false;
};

// The joint minus log-likelihood at a maximum inside the parameter space
// (every gradient component at most 1e-6, the Hessian's eigenvalues above 1e-3,
// sigma_s off its floor and below 1000, |mu_s| below 20), from the better of
// two starts: the tables' points in `starts` with the shared values at
// their mean, and the same with sigma_s = 1. Empty where neither start
// reaches one.
std::optional<Real> WholeVectorMaximum(const std::vector<const BinormalObjective*>& tables,
                                       const std::vector<RealVector>& starts, WholeVectorModel model);

}  // namespace quillon
