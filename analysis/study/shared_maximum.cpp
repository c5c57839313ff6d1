#include "analysis/study/shared_maximum.h"

#include <cmath>

#include "analysis/maximum/newton_polish.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/study/held_objective.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

constexpr int kMu = 1;
constexpr int kSigma = 2;

// Newton's method on two values converges in a handful of steps from the
// tables' own maxima; this many means it is not approaching one.
constexpr int kMostSteps = 100;
// A step halved this often (to 1e-12 of Newton's) that still raises the
// objective: the end of what its values resolve.
constexpr int kMostHalvings = 40;

std::vector<int> HeldIndices(SharedQuantities shared) {
    switch (shared) {
        case SharedQuantities::MuS: return {kMu};
        case SharedQuantities::SigmaS: return {kSigma};
        case SharedQuantities::MuSAndSigmaS: return {kMu, kSigma};
    }
    return {};
}

// The shared values, in the order of the held indices.
using SharedValues = std::vector<Real>;

// The sum of the tables' profile likelihoods at one point of the shared
// values: its value, slopes and curvature (natural parameters).
struct ProfileSum {
    std::vector<RealVector> x;
    Real value = 0.0L;
    std::vector<Real> gradient;
    std::vector<Real> scale;
    std::vector<std::vector<Real>> hessian;
};

class SharedSearch {
public:
    SharedSearch(const std::vector<const BinormalObjective*>& objectives, SharedQuantities shared)
        : held_(HeldIndices(shared)) {
        tables_.reserve(objectives.size());
        for (const BinormalObjective* objective : objectives) tables_.emplace_back(*objective, held_);
    }

    int size() const { return static_cast<int>(held_.size()); }
    bool isSigma(int i) const { return held_[i] == kSigma; }

    // The shared values read from a point of table 0.
    SharedValues ValuesAt(const RealVector& x) const {
        SharedValues values;
        for (int j : held_) values.push_back(j == kSigma ? tables_[0].sigmaS(x) : x[j]);
        return values;
    }

    // Every table's inner maximum with the shared values held at `values`,
    // each polished from its point in `from`.
    std::optional<ProfileSum> At(const SharedValues& values, const std::vector<RealVector>& from) const {
        ProfileSum sum;
        const int n = size();
        sum.gradient.assign(n, 0.0L);
        sum.scale.assign(n, 0.0L);
        sum.hessian.assign(n, std::vector<Real>(n, 0.0L));
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            const HeldObjective& table = tables_[k];
            RealVector start = from[k];
            for (int i = 0; i < n; ++i) {
                start = isSigma(i) ? table.withSigma(start, values[i]) : Moved(start, held_[i], values[i]);
            }
            PolishResult inner;
            try {
                inner = PolishMaximum(table, start);
            } catch (const FloatingPointError&) {
                return std::nullopt;
            }
            if (!inner.polished() || !inner.expansion || !inner.hessianFactor) return std::nullopt;
            AddTable(sum, *inner.expansion, *inner.hessianFactor);
            sum.value += inner.value;
            sum.x.push_back(inner.x);
        }
        return sum;
    }

private:
    static RealVector Moved(RealVector x, int j, Real value) {
        x[j] = value;
        return x;
    }

    // A table's share: its slopes in the held values and the Schur
    // complement of its Hessian, H_hh - H_hm·H_mm⁻¹·H_mh over the moving
    // parameters m, which is the curvature of its profile.
    void AddTable(ProfileSum& sum, const Expansion& e, const PositiveDefiniteFactor& factor) const {
        const int n = size();
        std::vector<RealVector> columns(n);
        std::vector<RealVector> solved(n);
        for (int i = 0; i < n; ++i) {
            for (int m : factor.indices()) columns[i][m] = e.hessian[m][held_[i]];
            solved[i] = factor.solve(columns[i]);
            sum.gradient[i] += e.gradient[held_[i]];
            sum.scale[i] += e.gradientScale[held_[i]];
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                Real coupling = 0.0L;
                for (int m : factor.indices()) coupling += columns[i][m] * solved[j][m];
                sum.hessian[i][j] += e.hessian[held_[i]][held_[j]] - coupling;
            }
        }
    }

    std::vector<int> held_;
    std::vector<HeldObjective> tables_;
};

// Newton's step on the shared values that may move (the others get 0), the
// curvature shifted towards its diagonal's size until it is positive
// definite (Levenberg), so that the step always goes downhill.
std::vector<Real> NewtonStep(const ProfileSum& sum, const std::vector<bool>& moving) {
    const int n = static_cast<int>(sum.gradient.size());
    std::vector<Real> step(n, 0.0L);
    std::vector<int> free;
    for (int i = 0; i < n; ++i) {
        if (moving[i]) free.push_back(i);
    }
    Real size = 0.0L;
    for (int i : free) size = std::fmax(size, std::fabs(sum.hessian[i][i]));
    if (!(size > 0.0L)) return step;
    for (Real shift = 0.0L; shift <= size * 1e6L; shift = shift == 0.0L ? size * 1e-6L : 4.0L * shift) {
        if (free.size() == 1) {
            const int i = free[0];
            const Real h = sum.hessian[i][i] + shift;
            if (h > 0.0L) {
                step[i] = sum.gradient[i] / h;
                return step;
            }
        } else if (free.size() == 2) {
            const int i = free[0];
            const int j = free[1];
            const Real a = sum.hessian[i][i] + shift;
            const Real d = sum.hessian[j][j] + shift;
            const Real b = sum.hessian[i][j];
            const Real det = a * d - b * b;
            if (a > 0.0L && det > 0.0L) {
                step[i] = (d * sum.gradient[i] - b * sum.gradient[j]) / det;
                step[j] = (a * sum.gradient[j] - b * sum.gradient[i]) / det;
                return step;
            }
        } else {
            return step;
        }
    }
    return step;
}

}  // namespace

std::optional<SharedMaximum> MaximiseShared(const std::vector<const BinormalObjective*>& objectives,
                                            const std::vector<RealVector>& starts, SharedQuantities shared) {
    const SharedSearch search(objectives, shared);
    const int n = search.size();
    SharedValues values(n, 0.0L);
    for (const RealVector& start : starts) {
        const SharedValues own = search.ValuesAt(start);
        for (int i = 0; i < n; ++i) values[i] += own[i] / static_cast<Real>(starts.size());
    }
    std::optional<ProfileSum> here = search.At(values, starts);
    if (!here) return std::nullopt;
    SharedMaximum maximum;
    for (;; ++maximum.steps) {
        // sigma_s on its floor stays there while the likelihood would have it lower still.
        std::vector<bool> moving(n, true);
        bool atRoundingLevel = true;
        for (int i = 0; i < n; ++i) {
            const bool onFloor = search.isSigma(i) && values[i] <= BinormalObjective::sigmaFloor();
            moving[i] = !(onFloor && here->gradient[i] > 0.0L);
            if (moving[i] && std::fabs(here->gradient[i]) > kGradientRounding * here->scale[i]) atRoundingLevel = false;
        }
        if (atRoundingLevel) break;
        if (maximum.steps == kMostSteps) return std::nullopt;
        const std::vector<Real> step = NewtonStep(*here, moving);
        Real predicted = 0.0L;
        for (int i = 0; i < n; ++i) predicted += here->gradient[i] * step[i] / 2.0L;
        if (!(predicted > 0.0L)) return std::nullopt;
        // Below the objective's resolution only the model can judge a step.
        const bool belowResolution = predicted <= kValueRounding * std::fabs(here->value);
        bool accepted = false;
        bool evaluated = false;  // some trial had every inner maximum
        for (int halving = 0; halving <= kMostHalvings && !accepted; ++halving) {
            const Real fraction = std::ldexp(1.0L, -halving);
            SharedValues trial = values;
            for (int i = 0; i < n; ++i) {
                trial[i] -= fraction * step[i];
                if (search.isSigma(i)) {
                    if (trial[i] > kRunawaySigma) return std::nullopt;
                    trial[i] = std::fmax(trial[i], BinormalObjective::sigmaFloor());
                }
            }
            std::optional<ProfileSum> next = search.At(trial, here->x);
            evaluated = evaluated || next.has_value();
            if (next && (belowResolution || next->value <= here->value)) {
                values = trial;
                here = std::move(next);
                accepted = true;
            }
        }
        // Every step, however short, raising the objective: the values no
        // longer resolve the way down, and this is the maximum to them.
        if (!accepted && !evaluated) return std::nullopt;
        if (!accepted || belowResolution) break;
    }
    maximum.x = here->x;
    maximum.negLogLik = here->value;
    for (int i = 0; i < n; ++i) {
        if (search.isSigma(i)) maximum.sigmaAtFloor = values[i] <= BinormalObjective::sigmaFloor();
    }
    return maximum;
}

}  // namespace quillon
