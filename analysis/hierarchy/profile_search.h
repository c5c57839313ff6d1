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

// One parameter of a problem's layout to profile, the fit's maximum
// expressed in that layout.
struct HierarchyProfileTarget {
    const HierarchyProblem& problem;
    SearchPoint maximum;
    int k = 0;
    std::optional<Real> standardError = std::nullopt;  // the first steps out; a tenth of the value's size without it
    const NewtonSystem* system = nullptr;  // the maximum's matrix, where the layout is the fit's
    // The ends of the parameter's range (0 for an SD, 0 and π for the
    // factor's angle): an end is put there where the deviance stays within
    // the bound that far.
    std::optional<Real> floor = std::nullopt;
    std::optional<Real> ceiling = std::nullopt;
};

HierarchyInterval HierarchyProfileInterval(const HierarchyProfileTarget& target, const HierarchicalFit& fit);

// The search's held parameters of the fit's floors and edges, in a layout.
std::vector<bool> FitHeld(const ModelLayout& layout, const HierarchicalFit& fit);

}  // namespace quillon
