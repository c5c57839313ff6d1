#pragma once
// Profile-likelihood intervals of one population parameter of a fitted
// hierarchical model: the model maximised with the parameter held, the
// ends where the profile deviance 2·(max log L - held max log L) crosses
// the χ²(1) 95 % point.

#include "analysis/hierarchy/hierarchical_fit.h"
#include "analysis/hierarchy/hierarchy_analysis.h"

namespace quillon {

// The χ²(1) 95 % point, 1.959963984540054².
inline constexpr Real kDevianceBound = 3.841458820694124L;

// The interval of parameter k of the fit's layout; `floor`, where given, is
// the lowest value the parameter means anything at (0 for an SD's factor
// element): an end is put there where the deviance stays within the bound.
HierarchyInterval HierarchyProfileInterval(const HierarchyProblem& problem, const HierarchicalFit& fit, int k,
                                  std::optional<Real> floor);

}  // namespace quillon
