#include "analysis/hierarchy/hierarchical_search.h"

#include <cmath>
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
constexpr int kHalvings = 40;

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
    psi.insert(psi.end(), point.criteria[j].begin(), point.criteria[j].end());
    return psi;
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

HierarchicalSearch::Block HierarchicalSearch::ParticipantBlock(const SearchPoint& point, int j) const {
    const ParticipantMarginal& marginal = marginals_[j];
    const DenseVector psi = Psi(point, j);
    const std::size_t n = psi.size();
    Block block;
    block.gradient = marginal.ValueAndGradient(psi, point.modes[j]).gradient;
    block.negHessian = DenseMatrix(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        DenseVector shifted = psi;
        shifted[k] = psi[k] + kHessianStep * (1.0L + std::fabs(psi[k]));
        const Real step = shifted[k] - psi[k];  // the step the reals can hold
        const DenseVector up = marginal.ValueAndGradient(shifted, point.modes[j]).gradient;
        for (std::size_t i = 0; i < n; ++i) block.negHessian(i, k) = -(up[i] - block.gradient[i]) / step;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = i + 1; k < n; ++k) {
            const Real mean = 0.5L * (block.negHessian(i, k) + block.negHessian(k, i));
            block.negHessian(i, k) = block.negHessian(k, i) = mean;
        }
    }
    return block;
}

SearchEnd HierarchicalSearch::Maximise(SearchPoint start, const std::vector<bool>& held) const {
    const int count = static_cast<int>(participants_.size());
    const std::size_t p = layout_.size();
    SearchEnd end;
    end.point = std::move(start);
    LogLik(end.point);
    for (int iteration = 1; iteration <= kIterations + 1; ++iteration) {
        std::vector<Block> blocks(count);
        ParallelFor(jobs_, count, [&](int j) { blocks[j] = ParticipantBlock(end.point, j); });

        // The arrow solved through the population block: each participant's
        // criteria block eliminated (X = N_λλ⁻¹·N_λθ, y = N_λλ⁻¹·g_λ).
        DenseMatrix schur(p, p);
        DenseVector rhs(p, 0.0L);
        std::vector<DenseMatrix> eliminated(count);
        std::vector<DenseVector> local(count);
        for (int j = 0; j < count; ++j) {
            const Block& b = blocks[j];
            const std::size_t n = b.gradient.size() - p;
            DenseMatrix criteria(n, n);
            for (std::size_t r = 0; r < n; ++r) {
                for (std::size_t c = 0; c < n; ++c) criteria(r, c) = b.negHessian(p + r, p + c);
            }
            const DenseMatrix factor = ShiftedCholeskyFactor(criteria);
            eliminated[j] = DenseMatrix(n, p);
            for (std::size_t c = 0; c < p; ++c) {
                DenseVector column(n);
                for (std::size_t r = 0; r < n; ++r) column[r] = b.negHessian(p + r, c);
                const DenseVector solved = CholeskySolve(factor, column);
                for (std::size_t r = 0; r < n; ++r) eliminated[j](r, c) = solved[r];
            }
            local[j] = CholeskySolve(factor, DenseVector(b.gradient.begin() + p, b.gradient.end()));
            for (std::size_t r = 0; r < p; ++r) {
                rhs[r] += b.gradient[r];
                for (std::size_t k = 0; k < n; ++k) rhs[r] -= b.negHessian(r, p + k) * local[j][k];
                for (std::size_t c = 0; c < p; ++c) {
                    schur(r, c) += b.negHessian(r, c);
                    for (std::size_t k = 0; k < n; ++k) schur(r, c) -= b.negHessian(r, p + k) * eliminated[j](k, c);
                }
            }
        }
        for (std::size_t k = 0; k < p; ++k) {
            if (!held[k]) continue;
            for (std::size_t i = 0; i < p; ++i) schur(i, k) = schur(k, i) = 0.0L;
            schur(k, k) = 1.0L;
            rhs[k] = 0.0L;
        }
        if (auto exact = CholeskyFactor(schur)) {
            DenseMatrix covariance = CholeskyInverse(*exact);
            for (std::size_t k = 0; k < p; ++k) {
                if (held[k]) covariance(k, k) = 0.0L;
            }
            end.covariance = covariance;
        } else {
            end.covariance.reset();
        }
        end.iterations = iteration;
        if (iteration > kIterations) break;

        const DenseVector populationStep = CholeskySolve(ShiftedCholeskyFactor(schur), rhs);
        std::vector<DenseVector> criteriaSteps(count);
        Real decrement = 0.0L;
        for (std::size_t r = 0; r < p; ++r) {
            Real g = 0.0L;
            for (int j = 0; j < count; ++j) g += blocks[j].gradient[r];
            decrement += populationStep[r] * g;
        }
        for (int j = 0; j < count; ++j) {
            const std::size_t n = local[j].size();
            criteriaSteps[j] = local[j];
            for (std::size_t k = 0; k < n; ++k) {
                for (std::size_t c = 0; c < p; ++c) criteriaSteps[j][k] -= eliminated[j](k, c) * populationStep[c];
                decrement += criteriaSteps[j][k] * blocks[j].gradient[p + k];
            }
        }
        const Real scale = 1.0L + std::fabs(end.point.logLik);
        if (decrement <= kConvergedDecrement * scale) {
            end.converged = true;
            break;
        }
        bool improved = false;
        Real length = 1.0L;
        for (int halving = 0; halving < kHalvings && !improved; ++halving, length *= 0.5L) {
            SearchPoint trial = end.point;
            for (std::size_t r = 0; r < p; ++r) trial.population[r] += length * populationStep[r];
            for (int j = 0; j < count; ++j) {
                for (std::size_t k = 0; k < criteriaSteps[j].size(); ++k) trial.criteria[j][k] += length * criteriaSteps[j][k];
            }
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
            end.converged = decrement <= kRoundingDecrement * scale;
            break;
        }
    }
    return end;
}

}  // namespace quillon
