/*
 * Minimises the joint minus log-likelihood of several tables by moving all their free parameters
 * together. JointVector maps the tables' parameters to places in one vector, where a shared mu_s
 * or sigma_s has a single place, and adds up the tables' derivatives in those places. Search goes
 * down from one start by damped Newton steps; it tries a step on a copy of the JointVector and
 * keeps the copy only if the value does not rise. WholeVectorMaximum runs Search from two starts
 * and returns the lower value, and a search that throws FloatingPointError counts as one that
 * found nothing.
 */
#include "tests/robustness/whole_vector_maximum.h"

#include <algorithm>
#include <cmath>

#include "toolkit/errors.h"

namespace quillon {

namespace {

// Places in a table's own parameter vector, which counts from 1. Place 2 holds sigma_s only where
// the table's sigmaFree() is true, so each use of kSigma goes together with that test.
constexpr int kMu = 1;
constexpr int kSigma = 2;
constexpr int kMostIterations = 2000;
constexpr Real kGradientTolerance = 1e-6L;
constexpr Real kLargestSigma = 1000.0L;
constexpr Real kLargestMu = 20.0L;
// The Hessian's smallest eigenvalue at a maximum that the counts pin down:
// well above what a direction in which the likelihood still creeps up (a
// mu_s running off towards rates of 0 or 1) shows, far below the curvature
// of any parameter that a few trials determine.
constexpr Real kSmallestEigenvalue = 1e-3L;

using Vector = std::vector<Real>;
using Matrix = std::vector<Vector>;

// Cholesky solve of (a + shift·diag(a) + offset·I) y = b; empty where
// that is not positive definite.
std::optional<Vector> Solve(const Matrix& a, const Vector& b, Real shift, Real offset = 0.0L) {
    const std::size_t n = b.size();
    Matrix l(n, Vector(n, 0.0L));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            // Only the lower triangle of `a` is read, so `a` must be symmetric. The shift is a
            // share of each diagonal element, which keeps the damping independent of the scale of
            // the single parameters.
            Real sum = i == j ? a[i][i] * (1.0L + shift) + offset : a[i][j];
            for (std::size_t k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
            if (i == j) {
                // Written as negations so that a NaN is turned away too; `sum <= 0.0L` would let
                // it through to the square root.
                if (!(sum > 0.0L) || !(a[i][i] > 0.0L)) return std::nullopt;
                l[i][i] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    // Forward substitution through l, then back substitution through its transpose, both in place
    // in y.
    Vector y(b);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < i; ++k) y[i] -= l[i][k] * y[k];
        y[i] /= l[i][i];
    }
    // The test reads i before lowering it, so the body sees n - 1 down to 0 although i is
    // unsigned.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t k = i + 1; k < n; ++k) y[i] -= l[k][i] * y[k];
        y[i] /= l[i][i];
    }
    return y;
}

// One point per table and the map from its parameters to the joint vector. A copy has its own
// points but shares the tables through plain pointers, so the tables must outlive every copy.
class JointVector {
public:
    // `starts` holds one point per table, in the order of `tables`. With both values shared and
    // two sigma-free tables of four parameters, none at a limit, the index lists are {-1, 0, 1, 2,
    // 3} and {-1, 0, 1, 4, 5} and size_ is 6. A shared place is reserved before the tables are
    // looked at, so at least one table must use it: Read divides by the number that do.
    JointVector(const std::vector<const BinormalObjective*>& tables, const std::vector<RealVector>& starts,
                WholeVectorModel model)
        : tables_(tables), points_(starts) {
        int next = 0;
        const int mu = model.sharedMu ? next++ : -1;
        const int sigma = model.sharedSigma ? next++ : -1;
        for (const BinormalObjective* table : tables) {
            std::vector<int> index(static_cast<std::size_t>(table->parameterCount()) + 1, -1);
            // Every parameter moves but the criteria at their limits: a
            // mu_s that runs off on its own makes the search run off too.
            const std::vector<int> atLimits = table->unboundedWithLocationHeld();
            for (int i = 1; i <= table->parameterCount(); ++i) {
                // Left at -1, the parameter keeps its start value throughout and adds nothing to
                // the joint gradient or Hessian.
                if (std::find(atLimits.begin(), atLimits.end(), i) != atLimits.end()) continue;
                if (i == kMu && mu >= 0) {
                    index[i] = mu;
                } else if (i == kSigma && table->sigmaFree() && sigma >= 0) {
                    index[i] = sigma;
                } else {
                    index[i] = next++;
                }
            }
            indices_.push_back(std::move(index));
        }
        size_ = next;
    }

    int size() const { return size_; }

    // The natural parameters read from the tables' points (a shared one
    // from the mean of the tables').
    Vector Read() const {
        Vector theta(size_, 0.0L);
        Vector count(size_, 0.0L);
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            for (std::size_t i = 1; i < indices_[k].size(); ++i) {
                const int j = indices_[k][i];
                if (j < 0) continue;
                theta[j] += IsSigma(k, i) ? tables_[k]->sigmaS(points_[k]) : points_[k][static_cast<int>(i)];
                count[j] += 1.0L;
            }
        }
        for (int j = 0; j < size_; ++j) theta[j] /= count[j];
        return theta;
    }

    // Afterwards the tables agree on the shared values, which their starts need not do. sigma_s
    // goes in through withSigma as Read takes it out through sigmaS, so theta holds sigma_s itself
    // and not the stored component.
    void Write(const Vector& theta) {
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            for (std::size_t i = 1; i < indices_[k].size(); ++i) {
                const int j = indices_[k][i];
                if (j < 0) continue;
                if (IsSigma(k, i)) {
                    points_[k] = tables_[k]->withSigma(points_[k], theta[j]);
                } else {
                    points_[k][static_cast<int>(i)] = theta[j];
                }
            }
        }
    }

    bool IsSigmaIndex(int j) const {
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            if (tables_[k]->sigmaFree() && indices_[k][kSigma] == j) return true;
        }
        return false;
    }
    bool IsMuIndex(int j) const {
        for (const auto& index : indices_) {
            if (index[kMu] == j) return true;
        }
        return false;
    }

    // Value, gradient and Hessian at the tables' points; empty where a
    // table has no derivatives there.
    bool Expand(Real& value, Vector& gradient, Matrix& hessian) const {
        value = 0.0L;
        gradient.assign(size_, 0.0L);
        hessian.assign(size_, Vector(size_, 0.0L));
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            const std::optional<Expansion> e = tables_[k]->expand(points_[k]);
            if (!e) return false;
            value += e->value;
            const std::vector<int>& index = indices_[k];
            for (std::size_t i = 1; i < index.size(); ++i) {
                if (index[i] < 0) continue;
                gradient[index[i]] += e->gradient[static_cast<int>(i)];
                for (std::size_t m = 1; m < index.size(); ++m) {
                    // A shared parameter collects a term from each table that uses it. Own
                    // parameters of two different tables never meet here, so their mixed entries
                    // stay 0.
                    if (index[m] >= 0) hessian[index[i]][index[m]] += e->hessian[static_cast<int>(i)][static_cast<int>(m)];
                }
            }
        }
        return std::isfinite(value);
    }

private:
    bool IsSigma(std::size_t k, std::size_t i) const { return i == kSigma && tables_[k]->sigmaFree(); }

    std::vector<const BinormalObjective*> tables_;
    std::vector<RealVector> points_;
    std::vector<std::vector<int>> indices_;  // per table, per parameter: the joint index (-1: kept)
    int size_ = 0;
};

// A FloatingPointError at the start point goes up to the caller, while one at a trial point only
// rejects that step. Empty also when the steps or the damping run out, or when the point reached
// fails the checks for an inner maximum.
std::optional<Real> Search(JointVector joint, Vector theta) {
    Real value = 0.0L;
    Vector gradient;
    Matrix hessian;
    joint.Write(theta);
    if (!joint.Expand(value, gradient, hessian)) return std::nullopt;
    Real shift = 1e-3L;
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        Real largest = 0.0L;
        for (Real g : gradient) largest = std::fmax(largest, std::fabs(g));
        if (largest <= kGradientTolerance) {
            // The factorisation is itself the test and its solution is dropped: with 1e-3 taken
            // off the diagonal, the matrix is positive definite only if every eigenvalue exceeds
            // 1e-3. Eigenvalues of 5 and 0.0004 would become 4.999 and -0.0006, and the point is
            // refused.
            if (!Solve(hessian, gradient, 0.0L, -kSmallestEigenvalue)) return std::nullopt;
            for (int j = 0; j < joint.size(); ++j) {
                // Trial steps are cut off at the floor, so a sigma_s within 0.1 % of it was held
                // there by the cut and is no inner maximum.
                if (joint.IsSigmaIndex(j) && !(theta[j] > 1.001L * BinormalObjective::sigmaFloor() && theta[j] < kLargestSigma)) {
                    return std::nullopt;
                }
                if (joint.IsMuIndex(j) && !(std::fabs(theta[j]) < kLargestMu)) return std::nullopt;
            }
            return value;
        }
        const std::optional<Vector> step = Solve(hessian, gradient, shift);
        bool accepted = false;
        if (step) {
            Vector trial = theta;
            for (int j = 0; j < joint.size(); ++j) {
                trial[j] -= (*step)[j];
                if (joint.IsSigmaIndex(j)) trial[j] = std::fmax(trial[j], BinormalObjective::sigmaFloor());
            }
            JointVector moved = joint;
            moved.Write(trial);
            Real trialValue = 0.0L;
            Vector trialGradient;
            Matrix trialHessian;
            try {
                // An equal value is accepted as well: close to the minimum the gain of a step can
                // vanish in rounding while the gradient still shrinks.
                accepted = moved.Expand(trialValue, trialGradient, trialHessian) && trialValue <= value;
            } catch (const FloatingPointError&) {
                accepted = false;
            }
            if (accepted) {
                joint = std::move(moved);
                theta = std::move(trial);
                value = trialValue;
                gradient = std::move(trialGradient);
                hessian = std::move(trialHessian);
            }
        }
        // Success moves the search towards plain Newton steps, failure towards shorter ones. From
        // 1e-3, 24 failures in a row give about 2.8e11 and the 25th passes 1e12, which ends the
        // search.
        shift = accepted ? std::fmax(shift / 4.0L, 1e-12L) : shift * 4.0L;
        if (shift > 1e12L) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Real> WholeVectorMaximum(const std::vector<const BinormalObjective*>& tables,
                                       const std::vector<RealVector>& starts, WholeVectorModel model) {
    const JointVector joint(tables, starts, model);
    Vector theta = joint.Read();
    std::optional<Real> best;
    try {
        // Search works on its own copy of `joint`, so the second start is not touched by where the
        // first one went.
        best = Search(joint, theta);
    } catch (const FloatingPointError&) {
    }
    for (int j = 0; j < joint.size(); ++j) {
        if (joint.IsSigmaIndex(j)) theta[j] = 1.0L;
    }
    std::optional<Real> plain;
    try {
        plain = Search(joint, theta);
    } catch (const FloatingPointError&) {
    }
    // These are minus log-likelihoods, so the smaller value is the better maximum.
    if (plain && (!best || *plain < *best)) best = plain;
    return best;
}

}  // namespace quillon
