/*
 * Computes one participant's marginal log-likelihood, with the random effects integrated out by
 * quadrature, and if asked its gradient and a Newton matrix in the population parameters and row
 * criteria. A parameter vector is unpacked into per-row values, a damped Newton search finds the
 * peak of the Signal groups' density in b, and the expected information there sets the spread of
 * the grid. The Noise groups do not depend on b, so they are added outside the integral. The
 * gradient combines a part with the grid held and a part for its movement, whose mode slopes the
 * Newton matrix then needs.
 */
#include "analysis/hierarchy/participant_marginal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "analysis/hierarchy/probit_row.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

using Square = std::array<std::array<Real, 2>, 2>;

const Real kLogTwoPi = std::log(2.0L * std::numbers::pi_v<Real>);

// A Newton step of the mode this small is followed by one more and the
// search ends: the convergence is quadratic, so that one reaches the
// rounding.
constexpr Real kModeSettled = 1e-9L;
constexpr int kModeIterations = 200;

}  // namespace

// One parameter vector spread out per row, so that the node loops need no layout lookups. In one
// dimension l21 and l22 keep their 0, which makes v = 0 and lets the shared formulas hold
// unchanged.
struct ParticipantMarginal::Parameters {
    std::vector<Real> beta;   // per row: β of its condition
    std::vector<Real> gamma;  // per row: γ of its condition (0 for equal variance)
    std::vector<Real> scale;  // per row: exp(-γ), so that a node needs one exponential, exp(-v)
    std::vector<Real> lambda;
    Real l11 = 0.0L, l21 = 0.0L, l22 = 0.0L;
};

// The peak and the grid's spread around it. Two curvatures are kept because they serve different
// ends: the observed one gives how the mode moves with the parameters, the expected one gives the
// scale B.
struct ParticipantMarginal::Placement {
    RandomEffects mode{};
    Square hessian{};      // of g at the mode, observed
    Square information{};  // M, expected, with the prior's identity
    Square scale{};  // upper triangular B, B·Bᵀ = the inverse information at the mode
    Real logDetScale = 0.0L;
};

struct ParticipantMarginal::NodeDerivatives {
    Real logDensity = 0.0L;  // g(b): the Signal groups' log-likelihood plus ln φ(b)
    RandomEffects gradient{};
    Square hessian{};      // observed
    Square information{};  // expected, with the prior's identity
};

ParticipantMarginal::ParticipantMarginal(const ModelLayout& layout, const ParticipantRows& rows,
                                         const QuadratureRule& rule)
    : layout_(layout), rows_(rows), rule_(rule), dimension_(layout.model().dimension()) {}

// The vector must hold the layout's population parameters first and then one criterion per row, in
// the order of the rows. The l21 and l22 slots are read as the factor's own elements, whatever the
// model's polarFactor says, so a caller working with τ_σ and ω has to convert them before the
// call.
ParticipantMarginal::Parameters ParticipantMarginal::Unpack(const DenseVector& psi) const {
    Parameters p;
    const int n = rows_.size();
    p.beta.resize(n);
    p.gamma.assign(n, 0.0L);
    p.lambda.assign(psi.begin() + layout_.size(), psi.end());
    for (int r = 0; r < n; ++r) {
        const int c = rows_.condition[r];
        p.beta[r] = psi[layout_.beta()];
        // A condition's β is the reference's plus its difference: with 1.2 in the base slot and
        // 0.3 in the difference's, its rows get 1.5. An index of -1 (the reference itself, or a
        // common mu_s) leaves the base alone.
        if (const int k = layout_.betaDifference(c); k >= 0) p.beta[r] += psi[k];
        if (layout_.model().unequal()) {
            p.gamma[r] = psi[layout_.gamma()];
            if (const int k = layout_.gammaDifference(c); k >= 0) p.gamma[r] += psi[k];
        }
    }
    p.scale.resize(n);
    for (int r = 0; r < n; ++r) p.scale[r] = std::exp(-p.gamma[r]);
    p.l11 = psi[layout_.l11()];
    if (dimension_ == 2) {
        p.l21 = psi[layout_.l21()];
        p.l22 = psi[layout_.l22()];
    }
    return p;
}

// The Noise groups' log-likelihood, with Φ(-λ) as the probability of a YES. It adds to the
// gradient instead of setting it, so the caller must size and clear the vector first.
Real ParticipantMarginal::NoiseLogLik(const Parameters& p, DenseVector* gradient) const {
    Real logLik = 0.0L;
    for (int r = 0; r < rows_.size(); ++r) {
        const ProbitTerms t = Probit(-p.lambda[r], rows_.counts[r].yesNoise, rows_.counts[r].noNoise);
        logLik += t.logLik;
        // The argument is -λ, so the chain rule turns the sign of the slope.
        if (gradient) (*gradient)[layout_.size() + r] -= t.first;
    }
    return logLik;
}

// First and second derivatives of a row's η in b. They are needed together because η is not linear
// in b once v is random: the curvature enters the observed Hessian of the density, while the
// expected information uses the slope alone.
ParticipantMarginal::RowGeometry ParticipantMarginal::Geometry(const Parameters& p, Real eta, Real sInv) const {
    RowGeometry g;
    // ∇_b η = Lᵀ·(∂η/∂u, ∂η/∂v) with ∂η/∂u = 1/sigma_s, ∂η/∂v = -η.
    g.slope = dimension_ == 2 ? RandomEffects{p.l11 * sInv - eta * p.l21, -eta * p.l22}
                              : RandomEffects{p.l11 * sInv, 0.0L};
    // ∇²_b η = Lᵀ·[[0, -1/sigma_s], [-1/sigma_s, η]]·L; 0 in one dimension,
    // where η is linear in b.
    if (dimension_ == 2) {
        const std::array<RandomEffects, 2> column{RandomEffects{p.l11, p.l21}, RandomEffects{0.0L, p.l22}};
        for (int a = 0; a < 2; ++a) {
            for (int b = 0; b < 2; ++b) {
                g.curvature[a][b] = -sInv * (column[a][0] * column[b][1] + column[a][1] * column[b][0]) +
                                    eta * column[a][1] * column[b][1];
            }
        }
    }
    return g;
}

// Evaluates the log density g at one b, summed over the rows and closed by the prior. The
// derivatives in b are built only on request, as the plain value needs none; slopes, where given,
// must have room for one entry per row and keeps each row's terms so that the parameter
// derivatives need no second probit evaluation.
ParticipantMarginal::NodeDerivatives ParticipantMarginal::AtNode(const Parameters& p, const RandomEffects& x,
                                                                 bool derivatives, RowSlope* slopes) const {
    NodeDerivatives node;
    const Real u = p.l11 * x[0];
    const Real expNegV = dimension_ == 2 ? std::exp(-(p.l21 * x[0] + p.l22 * x[1])) : 1.0L;
    for (int r = 0; r < rows_.size(); ++r) {
        // 1/sigma_s of the row at this node, the product of exp(-γ) and exp(-v): with γ = v = ln 2
        // it is 0.5·0.5 = 0.25, so sigma_s is 4.
        const Real sInv = p.scale[r] * expNegV;
        const Real eta = (p.beta[r] + u - p.lambda[r]) * sInv;
        const ProbitTerms t = Probit(eta, rows_.counts[r].yesSignal, rows_.counts[r].noSignal);
        node.logDensity += t.logLik;
        if (slopes) slopes[r] = {t.first, t.second, eta, sInv};
        if (!derivatives) continue;
        const auto [j, curvature] = Geometry(p, eta, sInv);
        for (int a = 0; a < dimension_; ++a) {
            node.gradient[a] += t.first * j[a];
            for (int b = 0; b < dimension_; ++b) {
                // The chain rule on ℓ(η(b)). The second term has the sign of t.first times a
                // curvature that may be indefinite, so the sum need not be negative definite away
                // from the peak; the information below leaves that term out.
                node.hessian[a][b] += t.second * j[a] * j[b] + t.first * curvature[a][b];
                node.information[a][b] += t.expected * j[a] * j[b];
            }
        }
    }
    // The standard normal prior of b, once for each dimension. At b = (0, 0) it takes ln 2π ≈
    // 1.838 from the log density and leaves the gradient as it is. Its 1 on the information's
    // diagonal keeps that matrix positive definite even where the rows say nothing about b.
    for (int a = 0; a < dimension_; ++a) {
        node.logDensity -= 0.5L * (x[a] * x[a] + kLogTwoPi);
        node.gradient[a] -= x[a];
        node.hessian[a][a] -= 1.0L;
        node.information[a][a] += 1.0L;
    }
    return node;
}

namespace {

// The solution of m·s = g for a positive definite m of the dimension; empty
// where m is not positive definite.
std::optional<RandomEffects> SolvePositive(const Square& m, const RandomEffects& g, int dimension) {
    // Written as a negated comparison so that a NaN is refused as well as a value of 0 or less.
    if (dimension == 1) {
        if (!(m[0][0] > 0.0L)) return std::nullopt;
        return RandomEffects{g[0] / m[0][0], 0.0L};
    }
    // Cramer's rule: m = [[2, 1], [1, 2]] and g = (3, 3) give det = 3 and s = (1, 1). A positive
    // corner and a positive determinant together are the test for a positive definite symmetric
    // 2×2 matrix.
    const Real det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    if (!(m[0][0] > 0.0L) || !(det > 0.0L)) return std::nullopt;
    return RandomEffects{(m[1][1] * g[0] - m[0][1] * g[1]) / det, (m[0][0] * g[1] - m[1][0] * g[0]) / det};
}

Square Negated(const Square& m) { return {{{-m[0][0], -m[0][1]}, {-m[1][0], -m[1][1]}}}; }

}  // namespace

// Climbs from start to the peak of g, then factors the information there into the grid's scale.
// The start affects the path and the number of iterations, so a mode from a nearby parameter
// vector is a good one to pass.
ParticipantMarginal::Placement ParticipantMarginal::Place(const Parameters& p, const RandomEffects& start) const {
    RandomEffects x = start;
    NodeDerivatives node = AtNode(p, x, true);
    bool settling = false;
    for (int iteration = 0; iteration < kModeIterations; ++iteration) {
        // Newton's step where the observed curvature is negative definite,
        // Fisher's scoring step (always an ascent direction) elsewhere.
        std::optional<RandomEffects> step = SolvePositive(Negated(node.hessian), node.gradient, dimension_);
        if (!step) step = SolvePositive(node.information, node.gradient, dimension_);
        if (!step) throw InvalidOperationError();
        Real length = 1.0L;
        NodeDerivatives next = node;
        RandomEffects trial = x;
        for (int halving = 0; halving < 60; ++halving) {
            trial = {x[0] + length * (*step)[0], x[1] + length * (*step)[1]};
            next = AtNode(p, trial, true);
            // Halves the step (1, 1/2, 1/4, ...) until the density does not fall; a NaN compares
            // false and so shortens the step too. The closing step is taken whole, because so near
            // the peak the change in g is lost in rounding and the comparison would be left to
            // chance.
            if (settling || next.logDensity >= node.logDensity) break;
            length *= 0.5L;
        }
        const Real moved = std::max(std::fabs(trial[0] - x[0]), std::fabs(trial[1] - x[1]));
        x = trial;
        node = next;
        if (settling) break;
        // The tolerance grows with the mode's size: at (0.5, -0.5) it is 2e-9. Meeting it does not
        // end the loop but allows one more step, whose derivatives are the ones stored in the
        // placement.
        if (moved <= kModeSettled * (1.0L + std::fabs(x[0]) + std::fabs(x[1]))) settling = true;
    }
    if (!std::isfinite(x[0]) || !std::isfinite(x[1])) throw InvalidOperationError();
    Placement placement;
    placement.mode = x;
    placement.hessian = node.hessian;
    placement.information = node.information;
    const Square& m = node.information;
    const Real a = std::sqrt(m[0][0]);
    if (dimension_ == 1) {
        placement.scale[0][0] = 1.0L / a;
        placement.logDetScale = -std::log(a);
    } else {
        // The Cholesky factor [[a, 0], [b, c]] of M, then its inverse transpose. For M = [[4, 2],
        // [2, 2]], a = 2, b = 1 and c = 1, so B = [[0.5, -0.5], [0, 1]] and B·Bᵀ = [[0.5, -0.5],
        // [-0.5, 1]], the inverse of M; ln det B = -ln 2. ScaleChange differentiates these same
        // formulas, so the two must change together.
        const Real b = m[1][0] / a;
        const Real c = std::sqrt(m[1][1] - b * b);
        placement.scale = {{{1.0L / a, -b / (a * c)}, {0.0L, 1.0L / c}}};
        placement.logDetScale = -std::log(a) - std::log(c);
    }
    return placement;
}

// The log-likelihood alone, for points where no derivative is wanted. Grid and sum must stay the
// same as in Evaluate, or a search comparing values from both would see steps that are not there.
// The rule needs at least one node.
MarginalValue ParticipantMarginal::Value(const DenseVector& psi, const RandomEffects& start) const {
    const Parameters p = Unpack(psi);
    const Placement placement = Place(p, start);
    const std::size_t points = rule_.nodes.size();
    const std::size_t second = dimension_ == 2 ? points : 1;
    std::vector<Real> terms;
    terms.reserve(points * second);
    for (std::size_t i = 0; i < points; ++i) {
        for (std::size_t k = 0; k < second; ++k) {
            const RandomEffects z{rule_.nodes[i], dimension_ == 2 ? rule_.nodes[k] : 0.0L};
            const Real w = rule_.weights[i] * (dimension_ == 2 ? rule_.weights[k] : 1.0L);
            const RandomEffects x{placement.mode[0] + placement.scale[0][0] * z[0] + placement.scale[0][1] * z[1],
                                  placement.mode[1] + placement.scale[1][1] * z[1]};
            // The integrand is divided by the normal density of z that the rule's weights already
            // carry, which gives the +z²/2 here and the ln 2π added to the total.
            terms.push_back(std::log(w) + AtNode(p, x, false).logDensity + 0.5L * (z[0] * z[0] + z[1] * z[1]));
        }
    }
    const Real largest = *std::max_element(terms.begin(), terms.end());
    Real sum = 0.0L;
    // Sums relative to the largest term, so that very negative logs do not all underflow to 0:
    // -1000 and -1001 give 1 + e⁻¹ ≈ 1.368, and the result is -1000 + 0.313.
    for (Real t : terms) sum += std::exp(t - largest);
    MarginalValue value;
    value.mode = placement.mode;
    // ln det B comes from the change of variable b = mode + B·z. If the rows told nothing of b,
    // the mode would be 0 and B the identity, the two ln 2π parts and the squares would cancel,
    // and weights summing to 1 would leave 0 for the integral.
    value.logLik = NoiseLogLik(p, nullptr) + placement.logDetScale + 0.5L * dimension_ * kLogTwoPi + largest +
                   std::log(sum);
    if (!std::isfinite(value.logLik)) throw InvalidOperationError();
    return value;
}

// Lists the parameters that row r's η depends on, with ∂η/∂ψ for each, and returns their number;
// the buffer must hold up to eight. Scale parameters act through the exponent γ + v, so each also
// carries the derivative of that exponent, from which AddNodeCurvature forms the second
// derivatives.
int ParticipantMarginal::EtaSlopes(int r, const RandomEffects& x, const RowSlope& slope, EtaSlope* out) const {
    const int c = rows_.condition[r];
    const Real sInv = slope.sInv;
    const Real eta = slope.eta;
    int n = 0;
    out[n++] = {layout_.beta(), sInv, 0.0L, false};
    if (const int k = layout_.betaDifference(c); k >= 0) out[n++] = {k, sInv, 0.0L, false};
    out[n++] = {layout_.size() + r, -sInv, 0.0L, false};
    out[n++] = {layout_.l11(), x[0] * sInv, 0.0L, false};
    if (layout_.model().unequal()) {
        out[n++] = {layout_.gamma(), -eta, 1.0L, true};
        if (const int k = layout_.gammaDifference(c); k >= 0) out[n++] = {k, -eta, 1.0L, true};
    }
    if (dimension_ == 2) {
        out[n++] = {layout_.l21(), -eta * x[0], x[0], true};
        out[n++] = {layout_.l22(), -eta * x[1], x[1], true};
    }
    return n;
}

// Adds weight·∂ℓ/∂ψ of the Signal groups with b held at x. The criteria's Noise part is not
// included, since NoiseLogLik has already put it in.
void ParticipantMarginal::AddParameterGradient(const RandomEffects& x, const RowSlope* slopes, Real weight,
                                               DenseVector& gradient) const {
    std::array<EtaSlope, kMostEtaSlopes> d;
    for (int r = 0; r < rows_.size(); ++r) {
        const Real f = weight * slopes[r].first;
        const int n = EtaSlopes(r, x, slopes[r], d.data());
        for (int a = 0; a < n; ++a) gradient[d[a].k] += f * d[a].d;
    }
}

// Adds one node's share of the second moment, share·(∇²ℓ + ∇ℓ·∇ℓᵀ), and of the mean gradient. The
// products need the node's whole gradient, so they wait until every row has been summed;
// NewtonMatrix later takes mean·meanᵀ away.
void ParticipantMarginal::AddNodeCurvature(const RandomEffects& x, const RowSlope* slopes, Real share,
                                           DenseVector& mean, DenseMatrix& curvature) const {
    const std::size_t count = static_cast<std::size_t>(parameters());
    DenseVector gradient(count, 0.0L);
    std::array<EtaSlope, kMostEtaSlopes> d;
    for (int r = 0; r < rows_.size(); ++r) {
        const RowSlope& slope = slopes[r];
        const int n = EtaSlopes(r, x, slope, d.data());
        for (int a = 0; a < n; ++a) {
            gradient[d[a].k] += slope.first * d[a].d;
            for (int b = 0; b < n; ++b) {
                // ∂²η: 0 between location parameters, -∂η/∂ψ_a·scale_b
                // between a location and a scale one, η·scale_a·scale_b
                // between scale ones.
                Real second = 0.0L;
                if (d[a].isScale && d[b].isScale) {
                    second = slope.eta * d[a].scale * d[b].scale;
                } else if (d[b].isScale) {
                    second = -d[a].d * d[b].scale;
                } else if (d[a].isScale) {
                    second = -d[b].d * d[a].scale;
                }
                curvature(d[a].k, d[b].k) += share * (slope.second * d[a].d * d[b].d + slope.first * second);
            }
        }
    }
    for (std::size_t a = 0; a < count; ++a) {
        // Each row touches few parameters, and a zero slope adds nothing to its row of the
        // product.
        if (gradient[a] == 0.0L) continue;
        const Real weighted = share * gradient[a];
        mean[a] += weighted;
        for (std::size_t b = 0; b < count; ++b) curvature(a, b) += weighted * gradient[b];
    }
}

namespace {

// The scale's change with the information's: B = L⁻ᵀ for M = L·Lᵀ, in
// closed form, differentiated along dM.
Square ScaleChange(const Square& m, const Square& dm, int dimension) {
    const Real a = std::sqrt(m[0][0]);
    const Real da = dm[0][0] / (2.0L * a);
    if (dimension == 1) return {{{-da / (a * a), 0.0L}, {0.0L, 0.0L}}};
    const Real b = m[1][0] / a;
    const Real db = (dm[1][0] - b * da) / a;
    const Real c = std::sqrt(m[1][1] - b * b);
    const Real dc = (dm[1][1] - 2.0L * b * db) / (2.0L * c);
    const Real ac = a * c;
    return {{{-da / (a * a), -(db * ac - b * (da * c + a * dc)) / (ac * ac)}, {0.0L, -dc / (c * c)}}};
}

}  // namespace

// Adds to the gradient what the held grid leaves out: byMode and byScale are the log integral's
// slopes in the mode and in B, and each is multiplied by how that quantity moves with every
// parameter. This makes the gradient that of the quadrature sum as computed, not of the exact
// integral. The slopes of ∇_b g are returned for NewtonMatrix.
std::vector<RandomEffects> ParticipantMarginal::AddGridMovement(const Parameters& p, const Placement& placement,
                                                               const RandomEffects& byMode, const Square& byScale,
                                                               DenseVector& gradient) const {
    // At the mode ∇_b g = 0, so the mode moves by -H⁻¹·∂(∇_b g)/∂ψ; the scale
    // follows M = Σ w·J·Jᵀ + I (J = ∇_b η), which moves with ψ directly and
    // through the mode. Each row touches its criterion and a few population
    // parameters; (parameter, ∂η, ∂sInv) lists them.
    const int count = parameters();
    const RandomEffects& x = placement.mode;
    std::vector<RandomEffects> modeSlope(count, RandomEffects{});  // ∂(∇_b g)/∂ψ_k
    std::vector<Square> informationSlope(count, Square{});         // ∂M/∂ψ_k at a fixed mode
    std::array<Square, 2> informationByMode{};                     // ∂M/∂b_m
    const Real u = p.l11 * x[0];
    const Real expNegV = dimension_ == 2 ? std::exp(-(p.l21 * x[0] + p.l22 * x[1])) : 1.0L;
    // Adds the symmetric weight·(a·bᵀ + b·aᵀ). With both arguments equal that is twice a·aᵀ, hence
    // the factor 0.5 wherever j is passed twice.
    const auto outer = [&](const RandomEffects& a, const RandomEffects& b, Real weight, Square& into) {
        for (int i = 0; i < dimension_; ++i) {
            for (int k = 0; k < dimension_; ++k) into[i][k] += weight * (a[i] * b[k] + b[i] * a[k]);
        }
    };
    for (int r = 0; r < rows_.size(); ++r) {
        const int c = rows_.condition[r];
        const Real sInv = p.scale[r] * expNegV;
        const Real eta = (p.beta[r] + u - p.lambda[r]) * sInv;
        const ProbitTerms t = Probit(eta, rows_.counts[r].yesSignal, rows_.counts[r].noSignal);
        const auto [j, curvature] = Geometry(p, eta, sInv);
        // How M changes as b moves along axis m: the weight t.expected varies through η, and J
        // itself turns by column m of η's curvature.
        for (int m = 0; m < dimension_; ++m) {
            const RandomEffects column{curvature[0][m], curvature[1][m]};
            outer(j, j, 0.5L * t.expectedSlope * j[m], informationByMode[m]);
            outer(column, j, t.expected, informationByMode[m]);
        }
        // The effect of one parameter on this row at a fixed b: the changes of η and 1/sigma_s,
        // and a 1 for the factor element that the parameter is, because J contains those elements
        // directly as well as through η.
        struct Touch {
            int k;
            Real dEta, dSInv, dL11, dL21, dL22;
        };
        std::vector<Touch> touches;
        const auto touchBoth = [&](int base, int difference, Real dEta, Real dSInv) {
            touches.push_back({base, dEta, dSInv, 0.0L, 0.0L, 0.0L});
            if (difference >= 0) touches.push_back({difference, dEta, dSInv, 0.0L, 0.0L, 0.0L});
        };
        touchBoth(layout_.beta(), layout_.betaDifference(c), sInv, 0.0L);
        if (layout_.model().unequal()) touchBoth(layout_.gamma(), layout_.gammaDifference(c), -eta, -sInv);
        touches.push_back({layout_.size() + r, -sInv, 0.0L, 0.0L, 0.0L, 0.0L});
        touches.push_back({layout_.l11(), x[0] * sInv, 0.0L, 1.0L, 0.0L, 0.0L});
        if (dimension_ == 2) {
            touches.push_back({layout_.l21(), -eta * x[0], -sInv * x[0], 0.0L, 1.0L, 0.0L});
            touches.push_back({layout_.l22(), -eta * x[1], -sInv * x[1], 0.0L, 0.0L, 1.0L});
        }
        for (const Touch& touch : touches) {
            // The product rule on the slope (l11·sInv - η·l21, -η·l22) that Geometry returns; a
            // change there must be carried over here.
            const RandomEffects dJ{touch.dL11 * sInv + p.l11 * touch.dSInv - touch.dEta * p.l21 - eta * touch.dL21,
                                   dimension_ == 2 ? -touch.dEta * p.l22 - eta * touch.dL22 : 0.0L};
            for (int a = 0; a < dimension_; ++a) {
                modeSlope[touch.k][a] += t.second * touch.dEta * j[a] + t.first * dJ[a];
            }
            outer(j, j, 0.5L * t.expectedSlope * touch.dEta, informationSlope[touch.k]);
            outer(dJ, j, t.expected, informationSlope[touch.k]);
        }
    }
    const Square negHessian = Negated(placement.hessian);
    for (int k = 0; k < count; ++k) {
        // The observed Hessian belongs here, not the information: the mode is where ∇_b g = 0, and
        // only the true derivative of that equation tells how its root moves.
        const std::optional<RandomEffects> solved = SolvePositive(negHessian, modeSlope[k], dimension_);
        if (!solved) throw InvalidOperationError();
        const RandomEffects& modeChange = *solved;  // d b̂ / d ψ_k = (-H)⁻¹·∂(∇_b g)/∂ψ_k
        Square dm = informationSlope[k];
        for (int m = 0; m < dimension_; ++m) {
            for (int a = 0; a < dimension_; ++a) {
                // The total change of M: the direct part at a fixed mode plus the part brought by
                // the mode's own move.
                for (int b = 0; b < dimension_; ++b) dm[a][b] += informationByMode[m][a][b] * modeChange[m];
            }
        }
        const Square scaleChange = ScaleChange(placement.information, dm, dimension_);
        Real change = 0.0L;
        for (int a = 0; a < dimension_; ++a) {
            change += byMode[a] * modeChange[a];
            for (int b = a; b < dimension_; ++b) change += byScale[a][b] * scaleChange[a][b];
        }
        gradient[k] += change;
    }
    return modeSlope;
}

// Builds the matrix as minus the second derivative of the log-likelihood, so it is tuned to a
// maximum where it tends to be positive. Apart from the one-node coupling below, the grid's
// movement is not in it, so it is a matrix for steps and not the exact derivative of the gradient.
DenseMatrix ParticipantMarginal::NewtonMatrix(const Parameters& p, const Placement& placement,
                                              const DenseMatrix& curvature, const DenseVector& mean,
                                              const std::vector<RandomEffects>& modeSlopes) const {
    const std::size_t count = static_cast<std::size_t>(parameters());
    DenseMatrix matrix(count, count);
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b <= a; ++b) {
            // The second derivative of a log of a sum: the mean curvature less the product of the
            // mean gradients. Averaging the two triangles removes rounding differences, so the
            // result is exactly symmetric.
            const Real held = 0.5L * (curvature(a, b) + curvature(b, a)) - mean[a] * mean[b];
            matrix(a, b) = matrix(b, a) = -held;
        }
    }
    // The Noise part does not vary over the nodes, so it adds no covariance and touches only each
    // criterion's diagonal; the sign of -λ squares away.
    for (int r = 0; r < rows_.size(); ++r) {
        const std::size_t k = static_cast<std::size_t>(layout_.size() + r);
        matrix(k, k) -= Probit(-p.lambda[r], rows_.counts[r].yesNoise, rows_.counts[r].noNoise).second;
    }
    if (!laplace()) return matrix;
    // One node is the mode itself, which the parameters move: the Hessian of
    // g(b̂(ψ); ψ) adds ∂(∇_b g)ᵀ·(-∇²_b g)⁻¹·∂(∇_b g) (the determinant's
    // curvature, smaller by the trials' number, is left out).
    const Square negHessian = Negated(placement.hessian);
    std::vector<RandomEffects> solved(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::optional<RandomEffects> s = SolvePositive(negHessian, modeSlopes[k], dimension_);
        if (!s) throw InvalidOperationError();
        solved[k] = *s;
    }
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < count; ++b) {
            Real coupling = 0.0L;
            for (int m = 0; m < dimension_; ++m) coupling += modeSlopes[a][m] * solved[b][m];
            matrix(a, b) -= coupling;
        }
    }
    return matrix;
}

MarginalGradient ParticipantMarginal::ValueAndGradient(const DenseVector& psi, const RandomEffects& start) const {
    return Evaluate(psi, start, nullptr);
}

MarginalNewton ParticipantMarginal::ValueGradientAndNewton(const DenseVector& psi, const RandomEffects& start) const {
    MarginalNewton result;
    result.value = Evaluate(psi, start, &result.matrix);
    return result;
}

// The shared path of both public calls; a null newton skips the curvature work. The order matters:
// the shares need the sum over all nodes, the derivatives need the shares, and NewtonMatrix needs
// the slopes from AddGridMovement.
MarginalGradient ParticipantMarginal::Evaluate(const DenseVector& psi, const RandomEffects& start,
                                               DenseMatrix* newton) const {
    const Parameters p = Unpack(psi);
    const Placement placement = Place(p, start);
    const std::size_t points = rule_.nodes.size();
    const std::size_t second = dimension_ == 2 ? points : 1;
    struct Node {
        RandomEffects z;
        RandomEffects x;
        RandomEffects gradient;  // ∇_b g
        Real term;
    };
    std::vector<Node> nodes;
    nodes.reserve(points * second);
    // One block of rows for each node, in the nodes' order. It is sized in full beforehand, so the
    // pointer handed to AtNode is to the block of the node about to be appended.
    std::vector<RowSlope> slopes(points * second * rows_.size());
    for (std::size_t i = 0; i < points; ++i) {
        for (std::size_t k = 0; k < second; ++k) {
            Node node;
            node.z = {rule_.nodes[i], dimension_ == 2 ? rule_.nodes[k] : 0.0L};
            const Real w = rule_.weights[i] * (dimension_ == 2 ? rule_.weights[k] : 1.0L);
            node.x = {placement.mode[0] + placement.scale[0][0] * node.z[0] + placement.scale[0][1] * node.z[1],
                      placement.mode[1] + placement.scale[1][1] * node.z[1]};
            const NodeDerivatives d = AtNode(p, node.x, true, &slopes[nodes.size() * rows_.size()]);
            node.gradient = d.gradient;
            node.term = std::log(w) + d.logDensity + 0.5L * (node.z[0] * node.z[0] + node.z[1] * node.z[1]);
            nodes.push_back(node);
        }
    }
    Real largest = -std::numeric_limits<Real>::infinity();
    for (const Node& node : nodes) largest = std::max(largest, node.term);
    Real sum = 0.0L;
    for (const Node& node : nodes) sum += std::exp(node.term - largest);

    MarginalGradient result;
    result.mode = placement.mode;
    result.gradient.assign(parameters(), 0.0L);
    result.logLik = NoiseLogLik(p, &result.gradient) + placement.logDetScale + 0.5L * dimension_ * kLogTwoPi +
                    largest + std::log(sum);
    if (!std::isfinite(result.logLik)) throw InvalidOperationError();

    // The grid held: each node's share of the integral weighs its gradient
    // (and its curvature, Σ share·(∇²ℓ + ∇ℓ·∇ℓᵀ) - mean·meanᵀ).
    const std::size_t count = static_cast<std::size_t>(parameters());
    DenseMatrix curvature;
    DenseVector mean;
    if (newton) {
        curvature = DenseMatrix(count, count);
        mean.assign(count, 0.0L);
    }
    RandomEffects byMode{};
    Square byScale{};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        const Real share = std::exp(node.term - largest) / sum;
        // A node too far below the largest underflows to a share of 0. Skipping it saves work and
        // keeps a slope that is not finite there from turning 0·∞ into NaN.
        if (share == 0.0L) continue;
        AddParameterGradient(node.x, &slopes[i * rows_.size()], share, result.gradient);
        if (newton) AddNodeCurvature(node.x, &slopes[i * rows_.size()], share, mean, curvature);
        for (int a = 0; a < dimension_; ++a) {
            byMode[a] += share * node.gradient[a];
            // B is upper triangular, so x[a] depends on z[b] for b ≥ a only. With the one node z =
            // 0, these sums vanish and the determinant's term below is all that remains.
            for (int b = a; b < dimension_; ++b) byScale[a][b] += share * node.gradient[a] * node.z[b];
        }
    }
    // The slope of ln det B, the sum of the logs of the diagonal, in each diagonal element.
    for (int a = 0; a < dimension_; ++a) byScale[a][a] += 1.0L / placement.scale[a][a];

    // The grid's movement: the derivative of the integral in its mode and
    // scale, times theirs in each parameter.
    const std::vector<RandomEffects> modeSlopes = AddGridMovement(p, placement, byMode, byScale, result.gradient);
    for (Real g : result.gradient) {
        if (!std::isfinite(g)) throw InvalidOperationError();
    }
    if (newton) *newton = NewtonMatrix(p, placement, curvature, mean, modeSlopes);
    return result;
}

}  // namespace quillon
