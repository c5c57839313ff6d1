#include "analysis/study/shared_maximum.h"

#include <cmath>
#include <variant>

#include "analysis/maximum/newton_polish.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/study/held_objective.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

constexpr int kMu = 1;
constexpr int kSigma = 2;

// Newton's method on two values converges in a handful of steps from the
// tables' own maxima; a sigma_s that grows by half each step passes
// kRunawaySigma in about 35. This many means it is not approaching one.
constexpr int kMostSteps = 100;
// A step halved this often (to 1e-12 of Newton's) that still raises the
// objective: the end of what its values resolve.
constexpr int kMostHalvings = 40;
// One step multiplies the shared sigma_s by at most this, and moves mu_s by
// at most this many times its size (or 1): a profile that flattens out
// sends Newton's step far past where its curvature still holds, and a
// likelihood that keeps rising is followed in steps, so that its end is
// seen as such.
constexpr Real kMostSigmaGrowth = 10.0L;
constexpr Real kMostMuGrowth = 1.0L;
// The other starts of the shared sigma_s: the equal-variance one, and one
// far out, where a likelihood with a maximum at a flat ROC has it.
constexpr Real kPlainSigma = 1.0L;
constexpr Real kOtherSigmas[] = {kPlainSigma, 30.0L};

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
// values: its value, slopes and curvature (natural parameters), and each
// table's slopes for naming the tables that pull the values.
struct ProfileSum {
    std::vector<RealVector> x;
    Real value = 0.0L;
    std::vector<Real> gradient;
    std::vector<Real> scale;
    std::vector<std::vector<Real>> hessian;
    std::vector<std::vector<Real>> tableGradients;  // [table][shared value]
};

// A table whose inner maximum was not reached with the shared values held:
// its criteria or mu_s run off (runsOff), or the polish failed.
struct InnerFailure {
    int table = 0;
    bool runsOff = false;
};

using ProfileAt = std::variant<ProfileSum, InnerFailure>;

class SharedSearch {
public:
    SharedSearch(const std::vector<const BinormalObjective*>& objectives, SharedQuantities shared)
        : held_(HeldIndices(shared)) {
        tables_.reserve(objectives.size());
        for (const BinormalObjective* objective : objectives) tables_.emplace_back(*objective, held_);
    }

    int size() const { return static_cast<int>(held_.size()); }
    bool isSigma(int i) const { return held_[i] == kSigma; }

    // The shared values read from a point of table k.
    SharedValues ValuesAt(int k, const RealVector& x) const {
        SharedValues values;
        for (int j : held_) values.push_back(j == kSigma ? tables_[k].sigmaS(x) : x[j]);
        return values;
    }

    // Every table's inner maximum with the shared values held at `values`,
    // each polished from its point in `from`.
    ProfileAt At(const SharedValues& values, const std::vector<RealVector>& from) const {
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
            bool runsOff = false;
            const std::optional<PolishResult> inner = InnerMaximum(table, start, runsOff);
            if (!inner) return InnerFailure{static_cast<int>(k), runsOff};
            AddTable(sum, *inner->expansion, *inner->hessianFactor);
            sum.value += inner->value;
            sum.x.push_back(inner->x);
        }
        return sum;
    }

private:
    static RealVector Moved(RealVector x, int j, Real value) {
        x[j] = value;
        return x;
    }

    // The polish from start; where it cannot converge from there (a start
    // far from the inner maximum, or at a table's own runaway end), the
    // trust-region search first. runsOff: the search found the table's
    // criteria or mu_s running off with the shared values held.
    static std::optional<PolishResult> InnerMaximum(const HeldObjective& table, const RealVector& start,
                                                    bool& runsOff) {
        try {
            PolishResult inner = PolishMaximum(table, start);
            if (Usable(inner)) return inner;
            const SearchResult search = TrustRegionSearch(table, start);
            if (search.end == SearchEnd::CriteriaRunOff) {
                runsOff = true;
                return std::nullopt;
            }
            inner = PolishMaximum(table, search.x);
            if (Usable(inner)) return inner;
        } catch (const FloatingPointError&) {
        }
        return std::nullopt;
    }

    static bool Usable(const PolishResult& inner) {
        return inner.polished() && inner.expansion && inner.hessianFactor;
    }

    // A table's share: its slopes in the held values and the Schur
    // complement of its Hessian, H_hh - H_hm·H_mm⁻¹·H_mh over the moving
    // parameters m, which is the curvature of its profile.
    void AddTable(ProfileSum& sum, const Expansion& e, const PositiveDefiniteFactor& factor) const {
        const int n = size();
        std::vector<RealVector> columns(n);
        std::vector<RealVector> solved(n);
        std::vector<Real> slopes(n);
        for (int i = 0; i < n; ++i) {
            for (int m : factor.indices()) columns[i][m] = e.hessian[m][held_[i]];
            solved[i] = factor.solve(columns[i]);
            slopes[i] = e.gradient[held_[i]];
            sum.gradient[i] += slopes[i];
            sum.scale[i] += e.gradientScale[held_[i]];
        }
        sum.tableGradients.push_back(std::move(slopes));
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

// Whether the curvature over the moving values is positive definite.
bool CurvedUpwards(const ProfileSum& sum, const std::vector<bool>& moving) {
    std::vector<int> free;
    for (std::size_t i = 0; i < moving.size(); ++i) {
        if (moving[i]) free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return true;
    const Real a = sum.hessian[free[0]][free[0]];
    if (free.size() == 1) return a > 0.0L;
    const Real d = sum.hessian[free[1]][free[1]];
    const Real b = sum.hessian[free[0]][free[1]];
    return a > 0.0L && a * d - b * b > 0.0L;
}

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
    if (!(size > 0.0L)) {
        // No curvature at all: a step along the slope, of the order of 1.
        Real length = 0.0L;
        for (int i : free) length = std::fmax(length, std::fabs(sum.gradient[i]));
        if (length > 0.0L) {
            for (int i : free) step[i] = sum.gradient[i] / length;
        }
        return step;
    }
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

// The tables whose own slope in shared value i has the sign `sign` (the
// objective falls as the value moves against it).
std::vector<int> Pulling(const ProfileSum& sum, int i, Real sign) {
    std::vector<int> tables;
    for (std::size_t k = 0; k < sum.tableGradients.size(); ++k) {
        if (sum.tableGradients[k][i] * sign > 0.0L) tables.push_back(static_cast<int>(k));
    }
    return tables;
}

// Where the accepted values say the search is running off: the shared
// sigma_s past kRunawaySigma, or mu_s past kRunawayDeviate (and its
// intercept mu_s/sigma_s too, where sigma_s is shared).
std::optional<SharedEnd> RunningOff(const SharedSearch& search, const SharedValues& values) {
    Real sigma = 1.0L;
    for (int i = 0; i < search.size(); ++i) {
        if (search.isSigma(i)) {
            sigma = values[i];
            if (sigma > kRunawaySigma) return SharedEnd::SigmaGrows;
        }
    }
    for (int i = 0; i < search.size(); ++i) {
        if (!search.isSigma(i) && std::fabs(values[i]) > kRunawayDeviate &&
            std::fabs(values[i] / sigma) > kRunawayDeviate) {
            return SharedEnd::MuRunsOff;
        }
    }
    return std::nullopt;
}

SharedMaximum Search(const SharedSearch& search, SharedValues values, const std::vector<RealVector>& starts) {
    const int n = search.size();
    SharedMaximum maximum;
    ProfileAt first = search.At(values, starts);
    if (const auto* failure = std::get_if<InnerFailure>(&first)) {
        if (failure->runsOff) maximum.end = SharedEnd::MuRunsOff;
        maximum.causes = {failure->table};
        return maximum;
    }
    ProfileSum here = std::get<ProfileSum>(std::move(first));
    auto endHere = [&](SharedEnd end, std::vector<int> causes) {
        maximum.end = end;
        maximum.x = here.x;
        maximum.negLogLik = here.value;
        maximum.causes = std::move(causes);
        return maximum;
    };
    for (;; ++maximum.steps) {
        // sigma_s on its floor stays there while the likelihood would have it lower still.
        std::vector<bool> moving(n, true);
        bool atRoundingLevel = true;
        for (int i = 0; i < n; ++i) {
            const bool onFloor = search.isSigma(i) && values[i] <= BinormalObjective::sigmaFloor();
            moving[i] = !(onFloor && here.gradient[i] > 0.0L);
            if (moving[i] && std::fabs(here.gradient[i]) > kGradientRounding * here.scale[i]) atRoundingLevel = false;
        }
        if (const std::optional<SharedEnd> off = RunningOff(search, values)) {
            int which = 0;
            while (search.isSigma(which) != (*off == SharedEnd::SigmaGrows)) ++which;
            // The objective falls as the value grows: the tables with a negative slope pull it out.
            const Real outwards = search.isSigma(which) || values[which] > 0.0L ? -1.0L : 1.0L;
            return endHere(*off, Pulling(here, which, outwards));
        }
        if (atRoundingLevel) break;
        if (maximum.steps == kMostSteps) return endHere(SharedEnd::Failed, {});
        std::vector<Real> step = NewtonStep(here, moving);
        // Shortened as a whole, so that it keeps its direction (downhill).
        Real fraction = 1.0L;
        for (int i = 0; i < n; ++i) {
            const Real most = search.isSigma(i) ? (kMostSigmaGrowth - 1.0L) * values[i]
                                                : kMostMuGrowth * std::fmax(1.0L, std::fabs(values[i]));
            if (std::fabs(step[i]) > most) fraction = std::fmin(fraction, most / std::fabs(step[i]));
        }
        for (Real& component : step) component *= fraction;
        Real predicted = 0.0L;
        for (int i = 0; i < n; ++i) predicted += here.gradient[i] * step[i] / 2.0L;
        if (!(predicted > 0.0L)) return endHere(SharedEnd::Failed, {});
        // Below the objective's resolution only the model can judge a step.
        const bool belowResolution = predicted <= kValueRounding * std::fabs(here.value);
        bool accepted = false;
        bool evaluated = false;  // some trial had every inner maximum
        for (int halving = 0; halving <= kMostHalvings && !accepted; ++halving) {
            const Real fraction = std::ldexp(1.0L, -halving);
            SharedValues trial = values;
            for (int i = 0; i < n; ++i) {
                trial[i] -= fraction * step[i];
                if (search.isSigma(i)) trial[i] = std::fmax(trial[i], BinormalObjective::sigmaFloor());
            }
            ProfileAt next = search.At(trial, here.x);
            auto* sum = std::get_if<ProfileSum>(&next);
            evaluated = evaluated || sum;
            if (sum && (belowResolution || sum->value <= here.value)) {
                values = trial;
                here = std::move(*sum);
                accepted = true;
            }
        }
        // Every step, however short, raising the objective: the values no
        // longer resolve the way down, and this is the maximum to them.
        if (!accepted && !evaluated) return endHere(SharedEnd::Failed, {});
        if (!accepted || belowResolution) break;
    }
    std::vector<bool> moving(n, true);
    for (int i = 0; i < n; ++i) {
        const bool onFloor = search.isSigma(i) && values[i] <= BinormalObjective::sigmaFloor();
        moving[i] = !(onFloor && here.gradient[i] > 0.0L);
        if (search.isSigma(i)) maximum.sigmaAtFloor = onFloor;
    }
    if (!CurvedUpwards(here, moving)) return endHere(SharedEnd::Ridge, {});
    std::vector<int> causes;
    for (int i = 0; i < n; ++i) {
        if (search.isSigma(i) && maximum.sigmaAtFloor) causes = Pulling(here, i, 1.0L);
    }
    return endHere(SharedEnd::Maximum, std::move(causes));
}

}  // namespace

bool IsBetterEnd(const SharedMaximum& candidate, const SharedMaximum& best) {
    const bool candidateMaximum = candidate.end == SharedEnd::Maximum;
    const bool bestMaximum = best.end == SharedEnd::Maximum;
    if (candidateMaximum != bestMaximum) return candidateMaximum;
    if (candidateMaximum) return candidate.negLogLik < best.negLogLik;
    return best.end == SharedEnd::Failed && candidate.end != SharedEnd::Failed;
}

SharedMaximum MaximiseShared(const std::vector<const BinormalObjective*>& objectives,
                             const std::vector<RealVector>& starts, const std::vector<bool>& hasOwnMaximum,
                             SharedQuantities shared) {
    const SharedSearch search(objectives, shared);
    const int n = search.size();
    bool anyMaximum = false;
    for (bool own : hasOwnMaximum) anyMaximum = anyMaximum || own;
    SharedValues values(n, 0.0L);
    int counted = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        if (anyMaximum && !hasOwnMaximum[k]) continue;
        const SharedValues own = search.ValuesAt(static_cast<int>(k), starts[k]);
        for (int i = 0; i < n; ++i) values[i] += own[i];
        ++counted;
    }
    for (Real& value : values) value /= static_cast<Real>(counted);
    SharedMaximum best = Search(search, values, starts);
    // A maximum inside is the one; on sigma_s's floor, or none, the
    // likelihood may still have a higher one elsewhere: once more from the
    // plain sigma_s and from a wide one, mu_s within the runaway bound (and
    // scaled with sigma_s, keeping the line's intercept).
    if (best.end == SharedEnd::Maximum && !best.sigmaAtFloor) return best;
    for (const Real sigma : kOtherSigmas) {
        SharedValues other = values;
        Real scale = 1.0L;
        for (int i = 0; i < n; ++i) {
            if (search.isSigma(i)) scale = sigma / std::fmax(values[i], BinormalObjective::sigmaFloor());
        }
        for (int i = 0; i < n; ++i) {
            other[i] = search.isSigma(i) ? sigma
                                         : std::fmax(-kRunawayDeviate / 2.0L,
                                                     std::fmin(values[i] * (sigma == kPlainSigma ? 1.0L : scale),
                                                               kRunawayDeviate / 2.0L));
        }
        SharedMaximum again = Search(search, other, starts);
        if (IsBetterEnd(again, best)) best = std::move(again);
    }
    return best;
}

}  // namespace quillon
