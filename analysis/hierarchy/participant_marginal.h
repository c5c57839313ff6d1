#pragma once
// One participant's marginal log-likelihood: the random effects b (one or
// two standard normals; (u, v) = L·b) integrated out by adaptive
// Gauss-Hermite quadrature, the grid centred on the mode of b and scaled by
// the Fisher information there (so one point is the Laplace approximation,
// and both agree with the usual mixed-model programs); its Noise groups,
// which no random effect reaches, added outside the integral.
//
// Its parameters ψ are the population parameters (ModelLayout) followed by
// the participant's criteria, one per row, in the order of its rows.
//
// The gradient is exact and analytic: the part at a fixed grid, and the
// grid's own movement with ψ (the mode and the scale, which matter for few
// points and are the whole difference for the Laplace approximation).

#include <array>
#include <vector>

#include "analysis/hierarchy/dense_matrix.h"
#include "analysis/hierarchy/gauss_hermite.h"
#include "analysis/hierarchy/hierarchy_study.h"
#include "analysis/hierarchy/model_layout.h"

namespace quillon {

// The rows of one participant that the likelihood uses, each with its
// condition.
struct ParticipantRows {
    std::vector<int> condition;
    std::vector<HierarchyRow> counts;
    int size() const { return static_cast<int>(counts.size()); }
};

using RandomEffects = std::array<Real, 2>;  // b; the second is 0 in one dimension

struct MarginalValue {
    Real logLik = 0.0L;
    RandomEffects mode{};  // the mode of b, the participant's conditional mode
};

struct MarginalGradient {
    Real logLik = 0.0L;
    RandomEffects mode{};
    DenseVector gradient;  // in ψ
};

struct MarginalNewton {
    MarginalGradient value;
    // Minus the Hessian in ψ of the integral on the grid held where it is
    // (for the Laplace approximation with the mode's movement added): the
    // grid's own second-order movement left out, which is of the order of
    // the quadrature's error, so a Newton matrix for the search and the
    // start of an exact one, not the exact one.
    DenseMatrix matrix;
};

class ParticipantMarginal {
public:
    // The rule is the one-dimensional rule; in two dimensions its tensor
    // product. Both arguments are referred to, not copied.
    ParticipantMarginal(const ModelLayout& layout, const ParticipantRows& rows, const QuadratureRule& rule);

    int parameters() const { return layout_.size() + rows_.size(); }

    // The search for the mode starts at `start` (the last mode is a good one).
    MarginalValue Value(const DenseVector& psi, const RandomEffects& start) const;
    MarginalGradient ValueAndGradient(const DenseVector& psi, const RandomEffects& start) const;
    MarginalNewton ValueGradientAndNewton(const DenseVector& psi, const RandomEffects& start) const;

private:
    bool laplace() const { return rule_.nodes.size() == 1; }
    struct Parameters;
    struct Placement;
    struct NodeDerivatives;
    Parameters Unpack(const DenseVector& psi) const;
    Real NoiseLogLik(const Parameters& p, DenseVector* gradient) const;
    // A Signal group's η at a node, 1/sigma_s there and d ln L / dη.
    struct RowSlope {
        Real first;
        Real second;
        Real eta;
        Real sInv;
    };
    // ∂η/∂ψ_k of a Signal group at a node. η is linear in the location
    // parameters (β, the criterion, l11) and ∂η/∂ψ_k = -η·scale for the
    // others (γ, l21, l22), which gives every second derivative of η.
    struct EtaSlope {
        int k;
        Real d;
        Real scale;
        bool isScale;
    };
    static constexpr int kMostEtaSlopes = 8;
    int EtaSlopes(int r, const RandomEffects& x, const RowSlope& slope, EtaSlope* out) const;
    // A Signal group's ∇_b η and ∇²_b η.
    struct RowGeometry {
        RandomEffects slope{};
        std::array<std::array<Real, 2>, 2> curvature{};
    };
    RowGeometry Geometry(const Parameters& p, Real eta, Real sInv) const;
    // slopes, where given, gets each row's.
    NodeDerivatives AtNode(const Parameters& p, const RandomEffects& x, bool derivatives,
                           RowSlope* slopes = nullptr) const;
    Placement Place(const Parameters& p, const RandomEffects& start) const;
    void AddParameterGradient(const RandomEffects& x, const RowSlope* slopes, Real weight, DenseVector& gradient) const;
    // share·(∇²ℓ + ∇ℓ·∇ℓᵀ) of one node into `curvature`, share·∇ℓ into
    // `mean` (ℓ the node's Signal log-likelihood).
    void AddNodeCurvature(const RandomEffects& x, const RowSlope* slopes, Real share, DenseVector& mean,
                          DenseMatrix& curvature) const;
    // Returns ∂(∇_b g)/∂ψ_k at the mode, per parameter.
    std::vector<RandomEffects> AddGridMovement(const Parameters& p, const Placement& placement,
                                               const RandomEffects& byMode,
                                               const std::array<std::array<Real, 2>, 2>& byScale,
                                               DenseVector& gradient) const;
    DenseMatrix NewtonMatrix(const Parameters& p, const Placement& placement, const DenseMatrix& curvature,
                             const DenseVector& mean, const std::vector<RandomEffects>& modeSlopes) const;
    MarginalGradient Evaluate(const DenseVector& psi, const RandomEffects& start, DenseMatrix* newton) const;

    const ModelLayout& layout_;
    const ParticipantRows& rows_;
    const QuadratureRule& rule_;
    int dimension_;
};

}  // namespace quillon
