#pragma once
// A study read as one model: each participant's tables, one per condition
// they took part in, and the shape of the hierarchical model fitted to it.

#include <string>
#include <vector>

#include "model/binormal_variant.h"
#include "toolkit/real.h"

namespace quillon {

// The four counts of a row, in the count file's order.
struct HierarchyRow {
    Real yesNoise = 0.0L;
    Real noNoise = 0.0L;
    Real yesSignal = 0.0L;
    Real noSignal = 0.0L;
};

struct HierarchyTable {
    int condition = 0;  // index into HierarchyStudy::conditions
    std::vector<HierarchyRow> rows;
};

struct HierarchyParticipant {
    std::string name;
    std::vector<HierarchyTable> tables;  // at most one per condition
};

struct HierarchyStudy {
    std::vector<std::string> conditions;
    std::vector<HierarchyParticipant> participants;
};

// Which of the nested hierarchical models: mu_s of table (j, c) is
// β_c + u_j and log sigma_s is γ_c + v_j, (u_j, v_j) normal with mean 0.
struct HierarchyModel {
    BinormalVariant variance = BinormalVariant::Unequal;  // Equal: sigma_s = 1, no v
    bool randomSigma = true;                              // unequal only: v_j there at all
    bool commonMu = false;                                // one β for every condition
    bool commonSigma = false;                             // one γ for every condition (unequal only)
    // How the search holds the parameters (the model is the same): the
    // condition whose β and γ head the layout, the others' differences
    // from it following; and, with two random effects, the factor's second
    // row (l21, l22) as τ_σ and an angle ω, l21 = τ_σ·cos ω, l22 = τ_σ·sin ω
    // (ρ = cos ω where l11 > 0), so that either can be held alone.
    int reference = 0;
    bool polarFactor = false;

    bool unequal() const { return variance == BinormalVariant::Unequal; }
    // The dimension of each participant's random effects.
    int dimension() const { return unequal() && randomSigma ? 2 : 1; }
};

}  // namespace quillon
