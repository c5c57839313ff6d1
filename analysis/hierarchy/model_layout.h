#pragma once
// Where each population parameter of a hierarchical model sits in the
// vector the search works on:
//   β_1, then β_c - β_1 for c = 2..C (none for a common mu_s);
//   γ_1, then γ_c - γ_1 (unequal variance; none for a common sigma_s);
//   (condition 1 here is the model's reference, the first by default)
//   the Cholesky factor of the random effects' covariance, (u, v) = L·b with
//   b standard normal: l11 (u = l11·b1) and, with a random sigma_s, l21 and
//   l22 (v = l21·b1 + l22·b2).
// The factor's elements are unconstrained: the likelihood is even in each
// column's sign, so a standard deviation on its floor 0 is a smooth
// interior point of the search, not an edge.

#include "analysis/hierarchy/hierarchy_study.h"

namespace quillon {

class ModelLayout {
public:
    ModelLayout(const HierarchyModel& model, int conditions);

    const HierarchyModel& model() const { return model_; }
    int conditions() const { return conditions_; }
    int size() const { return size_; }  // population parameters in all

    int beta() const { return 0; }                              // β of the reference
    int betaDifference(int c) const;                            // β_c - β_ref; -1 where there is none
    int gamma() const { return gamma_; }                        // γ_1; -1 for equal variance
    int gammaDifference(int c) const;                           // γ_c - γ_1; -1 where there is none
    int l11() const { return factor_; }
    int l21() const { return model_.dimension() == 2 ? factor_ + 1 : -1; }  // τ_σ with a polar factor
    int l22() const { return model_.dimension() == 2 ? factor_ + 2 : -1; }  // ω with a polar factor

private:
    HierarchyModel model_;
    int conditions_;
    int gamma_ = -1;
    int factor_ = 0;
    int size_ = 0;
};

}  // namespace quillon
