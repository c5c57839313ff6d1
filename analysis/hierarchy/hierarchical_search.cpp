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
// A step on an older matrix must promise at most this share of the
// increase the step before it promised; otherwise a new matrix is made.
constexpr Real kChordProgress = 0.1L;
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

std::vector<DenseVector> HierarchicalSearch::Gradients(const SearchPoint& point) const {
    const int count = static_cast<int>(participants_.size());
    std::vector<DenseVector> gradients(count);
    ParallelFor(jobs_, count, [&](int j) {
        gradients[j] = marginals_[j].ValueAndGradient(Psi(point, j), point.modes[j]).gradient;
    });
    return gradients;
}

NewtonSystem HierarchicalSearch::Factorise(const SearchPoint& point, std::vector<DenseVector>& gradients) const {
    const int count = static_cast<int>(participants_.size());
    const std::size_t p = layout_.size();
    std::vector<Block> blocks(count);
    ParallelFor(jobs_, count, [&](int j) { blocks[j] = ParticipantBlock(point, j); });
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
    Real lastDecrement = std::numeric_limits<Real>::infinity();
    for (int iteration = 1; iteration <= kIterations; ++iteration) {
        end.iterations = iteration;
        std::vector<DenseVector> gradients;
        if (!system) {
            system = Factorise(end.point, gradients);
            fresh = true;
        } else {
            gradients = Gradients(end.point);
            fresh = false;
        }
        const Step step = StepOf(*system, gradients, held);
        const Real scale = 1.0L + std::fabs(end.point.logLik);
        if (step.decrement <= kConvergedDecrement * scale) {
            // An older matrix's promise may understate what is left; where
            // the end's own matrix is wanted anyway, it has the last word.
            if (covariance && !fresh) {
                system.reset();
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
        if (!fresh || !system) {
            std::vector<DenseVector> unused;
            system = Factorise(end.point, unused);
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
