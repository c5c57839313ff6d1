#pragma once
// The maximum of a hierarchical model's marginal likelihood over all its
// parameters at once: Newton's method on the population parameters and
// every participant's criteria together. A participant's criteria enter
// only that participant's integral, so the Newton matrix is an arrow (a
// block per participant, all tied to the population block) and the step is
// solved through the population block's Schur complement: the cost grows
// with the participants, not with their square.
//
// Each participant's block of the Newton matrix is analytic, the grid of
// the quadrature held (ParticipantMarginal::ValueGradientAndNewton); the
// covariance at the end differences the exact gradient on top of it. The
// step is Levenberg's where a block is not negative definite, and halved
// until the likelihood grows. The matrix is kept for the steps after it
// (the chord method) while each step's promised increase falls at least
// tenfold: a step then costs a gradient, without the matrix's products of
// every node's derivatives. A later search (the quadrature's after the
// Laplace approximation's, a profile's) starts from an earlier one's.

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

// The Newton matrix (minus the Hessian) of some point, factorised for
// steps: per participant the factor of its criteria block, that block's
// coupling to the population block (N_θλ) and the eliminated coupling
// N_λλ⁻¹·N_λθ; the population block's Schur complement, before any
// parameter is held.
struct NewtonSystem {
    std::vector<DenseMatrix> criteriaFactors;
    std::vector<DenseMatrix> coupling;
    std::vector<DenseMatrix> eliminated;
    DenseMatrix schur;
};

struct SearchEnd {
    SearchPoint point;
    bool converged = false;
    int iterations = 0;
    // The inverse of the observed information of the population parameters
    // (the criteria profiled out) at the point; empty where the
    // information is not positive definite. Held parameters have 0 rows.
    std::optional<DenseMatrix> covariance;
    std::optional<NewtonSystem> system;  // the last Newton matrix, for a later search
};

class HierarchicalSearch {
public:
    // Everything given is referred to, not copied.
    HierarchicalSearch(const ModelLayout& layout, const std::vector<ParticipantRows>& participants,
                       const QuadratureRule& rule, int jobs);

    // The log-likelihood at the point (its modes updated).
    Real LogLik(SearchPoint& point) const;

    // The maximum from `start`, the population parameters marked in `held`
    // kept where they are; its first steps on `initial`'s matrix where
    // given. With `covariance` the end's covariance is from a Newton matrix
    // of the end itself.
    SearchEnd Maximise(SearchPoint start, const std::vector<bool>& held, const NewtonSystem* initial = nullptr,
                       bool covariance = true) const;

private:
    struct Block;
    struct Step;
    // The analytic Newton matrix steers the search; the exact one (to the
    // forward differences' error) gives the covariance.
    enum class Matrix { kAnalytic, kExact };
    Block ParticipantBlock(const SearchPoint& point, int j, Matrix matrix) const;
    void ExactBlock(const SearchPoint& point, int j, Block& block) const;
    NewtonSystem Factorise(const SearchPoint& point, std::vector<DenseVector>& gradients, Matrix matrix) const;
    std::vector<DenseVector> Gradients(const SearchPoint& point) const;
    SearchPoint Moved(const SearchPoint& point, const Step& step, Real length) const;
    Step StepOf(const NewtonSystem& system, const std::vector<DenseVector>& gradients,
                const std::vector<bool>& held) const;
    // The marginals' ψ of participant j: the factor as (l21, l22) always.
    DenseVector Psi(const SearchPoint& point, int j) const;
    // A gradient (and minus Hessian) in ψ turned into the search's own
    // parameters where the factor is polar.
    void ToPolar(const DenseVector& population, DenseVector& gradient, DenseMatrix* matrix) const;

    const ModelLayout& layout_;
    const std::vector<ParticipantRows>& participants_;
    std::vector<ParticipantMarginal> marginals_;
    int jobs_;
};

}  // namespace quillon
