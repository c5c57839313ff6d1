#include "analysis/hierarchy/hierarchical_search.h"

#include <cmath>
#include <algorithm>
#include <limits>

#include "analysis/hierarchy/parallel_for.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// The step of the forward differences of the analytic gradient that give
// the Newton matrix: the square root of the rounding unit balances the
// gradient's rounding over the step against the step itself (both near
// 3e-10 relative).
const Real kHessianStep = std::sqrt(std::numeric_limits<Real>::epsilon());

// Converged when the Newton decrement (the increase the quadratic model
// promises) is below this share of the log-likelihood's size: the
// rounding of a sum of thousands of terms.
constexpr Real kConvergedDecrement = 1e-17L;
// A step that cannot raise the likelihood ends the search too, as a
// maximum, when its decrement is within what the gradient's error allows.
constexpr Real kRoundingDecrement = 1e-10L;
constexpr int kIterations = 100;
// A step on an older matrix must promise at most this share of the
// increase the step before it promised; otherwise a new matrix is made.
constexpr Real kChordProgress = 0.1L;
constexpr int kHalvings = 40;
// The exact Schur complement's refinement (ExactBlock) ends below this
// relative change of X, which leaves its square, near the forward
// differences' own error; a sweep more than the Laplace approximation needs.
constexpr Real kSchurSettled = 1e-5L;
constexpr int kSchurSweeps = 6;

}  // namespace

struct HierarchicalSearch::Block {
    DenseVector gradient;  // ψ = population, then criteria
    DenseMatrix negHessian;
};

HierarchicalSearch::HierarchicalSearch(const ModelLayout& layout, const std::vector<ParticipantRows>& participants,
                                       const QuadratureRule& rule, int jobs)
    : layout_(layout), participants_(participants), jobs_(jobs) {
    marginals_.reserve(participants.size());
    for (const ParticipantRows& rows : participants) marginals_.emplace_back(layout, rows, rule);
}

DenseVector HierarchicalSearch::Psi(const SearchPoint& point, int j) const {
    DenseVector psi = point.population;
    if (layout_.model().polarFactor && layout_.l21() >= 0) {
        const std::size_t a = static_cast<std::size_t>(layout_.l21());
        const std::size_t b = static_cast<std::size_t>(layout_.l22());
        const Real tau = psi[a];
        const Real angle = psi[b];
        psi[a] = tau * std::cos(angle);
        psi[b] = tau * std::sin(angle);
    }
    psi.insert(psi.end(), point.criteria[j].begin(), point.criteria[j].end());
    return psi;
}

void HierarchicalSearch::ToPolar(const DenseVector& population, DenseVector& gradient, DenseMatrix* matrix) const {
    if (!layout_.model().polarFactor || layout_.l21() < 0) return;
    const std::size_t a = static_cast<std::size_t>(layout_.l21());
    const std::size_t b = static_cast<std::size_t>(layout_.l22());
    const Real tau = population[a];
    const Real cosine = std::cos(population[b]);
    const Real sine = std::sin(population[b]);
    // J = ∂(l21, l22)/∂(τ, ω) = [[cos ω, -τ·sin ω], [sin ω, τ·cos ω]].
    const auto turn = [&](Real& first, Real& second) {
        const Real l21 = first, l22 = second;
        first = cosine * l21 + sine * l22;
        second = tau * (cosine * l22 - sine * l21);
    };
    const Real g21 = gradient[a], g22 = gradient[b];
    turn(gradient[a], gradient[b]);
    if (!matrix) return;
    DenseMatrix& m = *matrix;
    for (std::size_t r = 0; r < m.rows(); ++r) turn(m(r, a), m(r, b));
    for (std::size_t c = 0; c < m.columns(); ++c) turn(m(a, c), m(b, c));
    // The map's own curvature, Σ g_i·∇²l_i, taken off minus the Hessian.
    const Real cross = cosine * g22 - sine * g21;
    m(a, b) -= cross;
    m(b, a) -= cross;
    m(b, b) += tau * (cosine * g21 + sine * g22);
}

Real HierarchicalSearch::LogLik(SearchPoint& point) const {
    const int count = static_cast<int>(participants_.size());
    std::vector<Real> values(count);
    ParallelFor(jobs_, count, [&](int j) {
        const MarginalValue v = marginals_[j].Value(Psi(point, j), point.modes[j]);
        values[j] = v.logLik;
        point.modes[j] = v.mode;
    });
    Real total = 0.0L;
    for (Real v : values) total += v;
    point.logLik = total;
    return total;
}

HierarchicalSearch::Block HierarchicalSearch::ParticipantBlock(const SearchPoint& point, int j, Matrix matrix) const {
    const ParticipantMarginal& marginal = marginals_[j];
    const DenseVector psi = Psi(point, j);
    MarginalNewton analytic = marginal.ValueGradientAndNewton(psi, point.modes[j]);
    Block block{std::move(analytic.value.gradient), std::move(analytic.matrix)};
    if (matrix == Matrix::kExact) ExactBlock(point, j, block);
    ToPolar(point.population, block.gradient, &block.negHessian);
    return block;
}

namespace {

// The forward difference of a participant's gradient along `direction`,
// minus (the Newton matrix's sign), the step scaled by the point's size.
DenseVector NewtonColumn(const ParticipantMarginal& marginal, const DenseVector& psi, const RandomEffects& mode,
                         const DenseVector& gradient, const DenseVector& direction, Real size) {
    const Real step = kHessianStep * (1.0L + size);
    DenseVector shifted = psi;
    for (std::size_t i = 0; i < psi.size(); ++i) shifted[i] += step * direction[i];
    const DenseVector up = marginal.ValueAndGradient(shifted, mode).gradient;
    DenseVector column(psi.size());
    for (std::size_t i = 0; i < psi.size(); ++i) column[i] = -(up[i] - gradient[i]) / step;
    return column;
}

}  // namespace

void HierarchicalSearch::ExactBlock(const SearchPoint& point, int j, Block& block) const {
    const ParticipantMarginal& marginal = marginals_[j];
    const DenseVector psi = Psi(point, j);
    const std::size_t n = psi.size();
    const std::size_t p = layout_.size();
    DenseMatrix& matrix = block.negHessian;
    // The analytic matrix misses the grid's second-order movement (and, for
    // the Laplace approximation, the determinant's curvature): of relative
    // size δ, the quadrature's error or the trials' inverse number. The
    // covariance needs the population parameters' share of the Schur
    // complement, S = C - K·A⁻¹·Kᵀ (C, K, A the blocks of population and
    // criteria), to the forward differences' error. With X = Ã⁻¹·K̃ᵀ from
    // the analytic blocks, the exact N·d_k along d_k = (e_k, -X·e_k) is
    // (s_k, r_k) with r_k = (Kᵀ - A·X)·e_k of order δ, and S·e_k = s_k -
    // Xᵀ·r_k to order δ². X is refined by Ã⁻¹·r_k (each sweep another power
    // of δ) until the refinement is below kSchurSettled: p differenced
    // columns a sweep instead of the p + n of the whole block. The corner
    // C is then made the one whose Schur complement with the analytic K
    // and A is S.
    const std::size_t criteria = n - p;
    DenseMatrix lower(criteria, criteria);
    for (std::size_t r = 0; r < criteria; ++r) {
        for (std::size_t c = 0; c < criteria; ++c) lower(r, c) = matrix(p + r, p + c);
    }
    const DenseMatrix factor = ShiftedCholeskyFactor(lower);
    std::vector<DenseVector> eliminated(p);  // X·e_k
    for (std::size_t k = 0; k < p; ++k) {
        DenseVector coupling(criteria);
        for (std::size_t r = 0; r < criteria; ++r) coupling[r] = matrix(p + r, k);
        eliminated[k] = CholeskySolve(factor, coupling);
    }
    const std::vector<DenseVector> analytic = eliminated;
    Real size = 0.0L;
    for (Real v : psi) size = std::max(size, std::fabs(v));
    std::vector<DenseVector> columns(p);
    for (int sweep = 1;; ++sweep) {
        Real refinement = 0.0L;
        std::vector<DenseVector> refined = eliminated;
        for (std::size_t k = 0; k < p; ++k) {
            DenseVector direction(n, 0.0L);
            direction[k] = 1.0L;
            for (std::size_t r = 0; r < criteria; ++r) direction[p + r] = -eliminated[k][r];
            columns[k] = NewtonColumn(marginal, psi, point.modes[j], block.gradient, direction, size);
            const DenseVector change = CholeskySolve(factor, DenseVector(columns[k].begin() + p, columns[k].end()));
            Real scale = 1.0L;
            Real largest = 0.0L;
            for (std::size_t r = 0; r < criteria; ++r) {
                refined[k][r] += change[r];
                scale = std::max(scale, std::fabs(eliminated[k][r]));
                largest = std::max(largest, std::fabs(change[r]));
            }
            refinement = std::max(refinement, largest / scale);
        }
        if (refinement <= kSchurSettled || sweep == kSchurSweeps) break;
        eliminated = std::move(refined);
    }
    DenseMatrix corner(p, p);
    for (std::size_t k = 0; k < p; ++k) {
        for (std::size_t i = 0; i < p; ++i) {
            Real schur = columns[k][i];
            Real kept = 0.0L;  // K̃·Ã⁻¹·K̃ᵀ·e_k, which the Schur complement takes off again
            for (std::size_t r = 0; r < criteria; ++r) {
                schur -= eliminated[i][r] * columns[k][p + r];
                kept += matrix(i, p + r) * analytic[k][r];
            }
            corner(i, k) = schur + kept;
        }
    }
    for (std::size_t i = 0; i < p; ++i) {
        for (std::size_t k = 0; k < p; ++k) matrix(i, k) = 0.5L * (corner(i, k) + corner(k, i));
    }
}

std::vector<DenseVector> HierarchicalSearch::Gradients(const SearchPoint& point) const {
    const int count = static_cast<int>(participants_.size());
    std::vector<DenseVector> gradients(count);
    ParallelFor(jobs_, count, [&](int j) {
        gradients[j] = marginals_[j].ValueAndGradient(Psi(point, j), point.modes[j]).gradient;
        ToPolar(point.population, gradients[j], nullptr);
    });
    return gradients;
}

NewtonSystem HierarchicalSearch::Factorise(const SearchPoint& point, std::vector<DenseVector>& gradients,
                                           Matrix matrix) const {
    const int count = static_cast<int>(participants_.size());
    const std::size_t p = layout_.size();
    std::vector<Block> blocks(count);
    ParallelFor(jobs_, count, [&](int j) { blocks[j] = ParticipantBlock(point, j, matrix); });
    NewtonSystem system;
    system.schur = DenseMatrix(p, p);
    gradients.assign(count, DenseVector());
    for (int j = 0; j < count; ++j) {
        const Block& b = blocks[j];
        const std::size_t n = b.gradient.size() - p;
        DenseMatrix criteria(n, n);
        DenseMatrix coupling(p, n);
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t c = 0; c < n; ++c) criteria(r, c) = b.negHessian(p + r, p + c);
            for (std::size_t c = 0; c < p; ++c) coupling(c, r) = b.negHessian(c, p + r);
        }
        DenseMatrix factor = ShiftedCholeskyFactor(criteria);
        DenseMatrix eliminated(n, p);
        for (std::size_t c = 0; c < p; ++c) {
            DenseVector column(n);
            for (std::size_t r = 0; r < n; ++r) column[r] = coupling(c, r);
            const DenseVector solved = CholeskySolve(factor, column);
            for (std::size_t r = 0; r < n; ++r) eliminated(r, c) = solved[r];
        }
        for (std::size_t r = 0; r < p; ++r) {
            for (std::size_t c = 0; c < p; ++c) {
                Real sum = b.negHessian(r, c);
                for (std::size_t k = 0; k < n; ++k) sum -= coupling(r, k) * eliminated(k, c);
                system.schur(r, c) += sum;
            }
        }
        system.criteriaFactors.push_back(std::move(factor));
        system.coupling.push_back(std::move(coupling));
        system.eliminated.push_back(std::move(eliminated));
        gradients[j] = b.gradient;
    }
    return system;
}

namespace {

// The Schur complement with the held parameters' rows and columns made
// those of the identity: they take no step.
DenseMatrix HeldSchur(DenseMatrix schur, const std::vector<bool>& held) {
    for (std::size_t k = 0; k < held.size(); ++k) {
        if (!held[k]) continue;
        for (std::size_t i = 0; i < held.size(); ++i) schur(i, k) = schur(k, i) = 0.0L;
        schur(k, k) = 1.0L;
    }
    return schur;
}

}  // namespace

struct HierarchicalSearch::Step {
    DenseVector population;
    std::vector<DenseVector> criteria;
    Real decrement = 0.0L;  // the increase the quadratic model promises, gᵀ·N⁻¹·g
};

HierarchicalSearch::Step HierarchicalSearch::StepOf(const NewtonSystem& system,
                                                    const std::vector<DenseVector>& gradients,
                                                    const std::vector<bool>& held) const {
    const int count = static_cast<int>(participants_.size());
    const std::size_t p = layout_.size();
    // The arrow solved through the population block: each participant's
    // criteria eliminated (y = N_λλ⁻¹·g_λ).
    DenseVector rhs(p, 0.0L);
    std::vector<DenseVector> local(count);
    for (int j = 0; j < count; ++j) {
        const DenseVector& g = gradients[j];
        local[j] = CholeskySolve(system.criteriaFactors[j], DenseVector(g.begin() + p, g.end()));
        for (std::size_t r = 0; r < p; ++r) {
            rhs[r] += g[r];
            for (std::size_t k = 0; k < local[j].size(); ++k) rhs[r] -= system.coupling[j](r, k) * local[j][k];
        }
    }
    for (std::size_t k = 0; k < p; ++k) {
        if (held[k]) rhs[k] = 0.0L;
    }
    Step step;
    step.population = CholeskySolve(ShiftedCholeskyFactor(HeldSchur(system.schur, held)), rhs);
    for (std::size_t r = 0; r < p; ++r) {
        Real g = 0.0L;
        for (int j = 0; j < count; ++j) g += gradients[j][r];
        if (!held[r]) step.decrement += step.population[r] * g;
    }
    step.criteria.resize(count);
    for (int j = 0; j < count; ++j) {
        step.criteria[j] = local[j];
        for (std::size_t k = 0; k < local[j].size(); ++k) {
            for (std::size_t c = 0; c < p; ++c) step.criteria[j][k] -= system.eliminated[j](k, c) * step.population[c];
            step.decrement += step.criteria[j][k] * gradients[j][p + k];
        }
    }
    return step;
}

SearchPoint HierarchicalSearch::Moved(const SearchPoint& point, const Step& step, Real length) const {
    SearchPoint moved = point;
    for (std::size_t r = 0; r < moved.population.size(); ++r) moved.population[r] += length * step.population[r];
    for (std::size_t j = 0; j < moved.criteria.size(); ++j) {
        for (std::size_t k = 0; k < step.criteria[j].size(); ++k) moved.criteria[j][k] += length * step.criteria[j][k];
    }
    return moved;
}

SearchEnd HierarchicalSearch::Maximise(SearchPoint start, const std::vector<bool>& held, const NewtonSystem* initial,
                                       bool covariance) const {
    const std::size_t p = layout_.size();
    SearchEnd end;
    end.point = std::move(start);
    LogLik(end.point);
    std::optional<NewtonSystem> system;
    if (initial) system = *initial;
    bool fresh = false;  // the matrix is the current point's
    bool exact = false;  // and the exact one
    Matrix wanted = Matrix::kAnalytic;
    Matrix made = Matrix::kAnalytic;  // the kind of the matrix in use
    int stepsOnMatrix = 0;
    Real lastDecrement = std::numeric_limits<Real>::infinity();
    for (int iteration = 1; iteration <= kIterations; ++iteration) {
        end.iterations = iteration;
        std::vector<DenseVector> gradients;
        if (!system) {
            system = Factorise(end.point, gradients, wanted);
            fresh = true;
            exact = wanted == Matrix::kExact;
            made = wanted;
            stepsOnMatrix = 0;
        } else {
            gradients = Gradients(end.point);
            fresh = false;
            exact = false;
            ++stepsOnMatrix;
        }
        const Step step = StepOf(*system, gradients, held);
        const Real scale = 1.0L + std::fabs(end.point.logLik);
        if (step.decrement <= kConvergedDecrement * scale) {
            // An older or the analytic matrix's promise may understate what
            // is left; where the end's exact matrix is wanted anyway, it has
            // the last word (and its last step is Newton's own).
            if (covariance && !exact) {
                system.reset();
                wanted = Matrix::kExact;
                continue;
            }
            // The last step is below what the likelihood's rounding can
            // show, but the gradient still sees it: it is taken whole.
            SearchPoint last = Moved(end.point, step, 1.0L);
            try {
                LogLik(last);
                end.point = std::move(last);
            } catch (const FloatingPointError&) {
                // the point before it stands
            }
            end.converged = true;
            break;
        }
        if (!fresh && step.decrement > kChordProgress * lastDecrement) {
            // An analytic matrix that fails at once is poor (few points
            // leave the grid's movement large): the exact one from here on.
            if (stepsOnMatrix == 1 && made == Matrix::kAnalytic) wanted = Matrix::kExact;
            system.reset();  // the old matrix no longer serves: a new one here
            continue;
        }
        bool improved = false;
        bool shortened = false;
        Real length = 1.0L;
        for (int halving = 0; halving < kHalvings && !improved; ++halving, length *= 0.5L) {
            shortened = halving > 0;
            SearchPoint trial = Moved(end.point, step, length);
            try {
                LogLik(trial);
            } catch (const FloatingPointError&) {
                continue;  // past where the likelihood is defined: a shorter step
            }
            if (trial.logLik > end.point.logLik) {
                end.point = std::move(trial);
                improved = true;
            }
        }
        if (!improved) {
            if (!fresh) {
                system.reset();
                continue;
            }
            end.converged = step.decrement <= kRoundingDecrement * scale;
            break;
        }
        // A shortened step says the quadratic model was poor: a new matrix.
        if (shortened) system.reset();
        lastDecrement = step.decrement;
    }
    if (covariance) {
        if (!exact) {
            std::vector<DenseVector> unused;
            system = Factorise(end.point, unused, Matrix::kExact);
        }
        end.covariance.reset();
        if (auto exact = CholeskyFactor(HeldSchur(system->schur, held))) {
            DenseMatrix inverse = CholeskyInverse(*exact);
            for (std::size_t k = 0; k < p; ++k) {
                if (held[k]) inverse(k, k) = 0.0L;
            }
            end.covariance = std::move(inverse);
        }
    }
    end.system = std::move(system);
    return end;
}

}  // namespace quillon
