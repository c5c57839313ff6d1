#pragma once
// The maximum of a hierarchical model's marginal likelihood over all its
// parameters at once: Newton's method on the population parameters and
// every participant's criteria together. A participant's criteria enter
// only that participant's integral, so the Newton matrix is an arrow (a
// block per participant, all tied to the population block) and the step is
// solved through the population block's Schur complement: the cost grows
// with the participants, not with their square.
//
// Each participant's block of the Newton matrix is the central difference
// of its exact gradient; the step is Levenberg's where a block is not
// negative definite, and halved until the likelihood grows.

#include <vector>

#include "analysis/hierarchy/dense_matrix.h"
#include "analysis/hierarchy/gauss_hermite.h"
#include "analysis/hierarchy/model_layout.h"
#include "analysis/hierarchy/participant_marginal.h"

namespace quillon {

struct SearchPoint {
    DenseVector population;             // in the layout's order
    std::vector<DenseVector> criteria;  // per participant, one per row it has
    std::vector<RandomEffects> modes;   // per participant, the conditional mode of b
    Real logLik = 0.0L;
};

struct SearchEnd {
    SearchPoint point;
    bool converged = false;
    int iterations = 0;
    // The inverse of the observed information of the population parameters
    // (the criteria profiled out) at the point; empty where the
    // information is not positive definite. Held parameters have 0 rows.
    std::optional<DenseMatrix> covariance;
};

class HierarchicalSearch {
public:
    // Everything given is referred to, not copied.
    HierarchicalSearch(const ModelLayout& layout, const std::vector<ParticipantRows>& participants,
                       const QuadratureRule& rule, int jobs);

    // The log-likelihood at the point (its modes updated).
    Real LogLik(SearchPoint& point) const;

    // The maximum from `start`, the population parameters marked in `held`
    // kept where they are.
    SearchEnd Maximise(SearchPoint start, const std::vector<bool>& held) const;

private:
    struct Block;
    Block ParticipantBlock(const SearchPoint& point, int j) const;
    DenseVector Psi(const SearchPoint& point, int j) const;

    const ModelLayout& layout_;
    const std::vector<ParticipantRows>& participants_;
    std::vector<ParticipantMarginal> marginals_;
    int jobs_;
};

}  // namespace quillon
