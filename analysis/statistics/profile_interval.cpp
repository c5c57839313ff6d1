#include "analysis/statistics/profile_interval.h"

#include <cmath>
#include <utility>

#include "analysis/statistics/positive_definite_factor.h"
#include "analysis/statistics/trust_region_search.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// Index of a free sigma_s in the vector.
constexpr int kSigmaIndex = 2;

// The bound on the signed root of the deviance, ±√D: nearly linear in the
// quantity (exactly so for a quadratic log-likelihood), so Newton's method
// and the secant on it converge in a few steps.
Real RootBound() { return std::sqrt(kProfileDevianceBound); }

// Where no standard error is known, the first trial lies this far out: half
// a unit of a deviate, or half of the estimate where it is larger.
constexpr Real kFirstStepWithoutSe = 0.5L;
// Before an end is bracketed, each step reaches at most this many times as
// far out as the last point.
constexpr Real kMostGrowth = 4.0L;
// Newton and secant steps converge in a handful; halvings after failed inner
// maxima add a few dozen more. More than this, and the end is not found.
constexpr int kMostSearchSteps = 100;

// One end of the interval: a value, open, or not found.
struct EndResult {
    enum class Kind { Found, Open, Lost } kind = Kind::Lost;
    Real value = 0.0L;
};

// The search for one end, outward from the maximum in `direction` (±1).
// Distances u are measured outward from the estimate.
class EndSearch {
public:
    EndSearch(const ProfiledObjective& objective, ProfileTarget target, Real maximumValue, ProfilePoint maximum,
              Real direction)
        : objective_(objective),
          target_(target),
          maximumValue_(maximumValue),
          estimate_(maximum.held),
          direction_(direction),
          sigmaAtEstimate_(objective.sigmaS(maximum.x)),
          inside_(std::move(maximum)) {}

    EndResult Run(Real firstDistance) {
        Real u = firstDistance;
        for (int step = 0; step < kMostSearchSteps; ++step) {
            // Before an end is bracketed, no trial goes past the edge of the range.
            const Real edge = DistanceOf(EdgeValue());
            const bool atEdge = !outside_ && u >= edge;
            const Real g = atEdge ? EdgeValue() : estimate_ + direction_ * u;
            const ProfilePoint& from = outside_ && NearerToOutside(g) ? *outside_ : inside_;
            const std::optional<ProfilePoint> p = ProfileAt(objective_, maximumValue_, from.startFor(objective_, g));
            if (!p) {
                // The inner maximum failed: try nearer the last point inside.
                u = (std::fmin(u, edge) + DistanceOf(inside_.held)) / 2.0L;
                continue;
            }
            const bool out = p->deviance >= kProfileDevianceBound;
            if (out) {
                outside_ = *p;
            } else {
                inside_ = *p;
            }
            if (!out && atEdge) return {EndResult::Kind::Open, 0.0L};
            const Real reached = DistanceOf(p->held);
            const Real next = NextDistance(*p, reached);
            // Newton's method converges quadratically: a step this small
            // leaves the end far closer than the tolerance.
            if (std::fabs(next - reached) < kProfileEndTolerance) {
                return {EndResult::Kind::Found, estimate_ + direction_ * next};
            }
            u = next;
        }
        return {};
    }

private:
    Real DistanceOf(Real g) const { return direction_ * (g - estimate_); }

    // Newton's step on the signed root where it stays in the bracket (or,
    // before one, goes outward); the secant between the bracket's ends, or
    // a doubling outward, where it does not.
    Real NextDistance(const ProfilePoint& p, Real reached) const {
        const Real root = std::sqrt(p.deviance);
        const Real rootSlope = root > 0.0L ? direction_ * p.slope / (2.0L * root) : 0.0L;
        const bool newtonDefined = rootSlope > 0.0L && std::isfinite(rootSlope);
        const Real newton = newtonDefined ? reached + (RootBound() - root) / rootSlope : 0.0L;
        if (!outside_) return newtonDefined ? std::fmin(newton, kMostGrowth * reached) : 2.0L * reached;
        const Real uIn = DistanceOf(inside_.held);
        const Real uOut = DistanceOf(outside_->held);
        if (newtonDefined && newton > uIn && newton < uOut) return newton;
        const Real rIn = std::sqrt(inside_.deviance);
        const Real rOut = std::sqrt(outside_->deviance);
        return uIn + (RootBound() - rIn) * (uOut - uIn) / (rOut - rIn);
    }

    bool NearerToOutside(Real g) const { return std::fabs(g - outside_->held) < std::fabs(g - inside_.held); }

    // The edge of the quantity's range in the search's direction: sigma_s's
    // floor, or where the quantity is running off. Past a deviate of
    // kRunawayDeviate (mu_s in units of the larger of sigma_s and the noise
    // deviation; beyond twice the estimate's size, for an estimate far out
    // already, as a with sigma_s on its floor) the likelihood cannot fall
    // any further within the bound.
    Real EdgeValue() const {
        if (target_.quantity == ProfiledQuantity::SigmaS) {
            return direction_ < 0.0L ? BinormalObjective::sigmaFloor() : kRunawaySigma;
        }
        Real deviate = kRunawayDeviate;
        if (target_.quantity == ProfiledQuantity::MuS) deviate *= std::fmax(sigmaAtEstimate_, 1.0L);
        if (target_.quantity == ProfiledQuantity::DA) deviate *= std::sqrt(2.0L);
        return direction_ * (deviate + 2.0L * std::fabs(estimate_));
    }

    const ProfiledObjective& objective_;
    ProfileTarget target_;
    Real maximumValue_;
    Real estimate_;
    Real direction_;
    Real sigmaAtEstimate_;
    ProfilePoint inside_;
    std::optional<ProfilePoint> outside_;
};

}  // namespace

RealVector ProfilePoint::startFor(const ProfiledObjective& objective, Real g) const {
    const Real step = g - held;
    RealVector start = x;
    for (int j = 1; j <= objective.parameterCount(); ++j) {
        if (j == kSigmaIndex && objective.sigmaFree()) continue;
        start[j] += tangent[j] * step;
    }
    if (objective.sigmaFree() && objective.heldIndex() != kSigmaIndex) {
        start = objective.withSigma(start, objective.sigmaS(x) + tangent[kSigmaIndex] * step);
    }
    return objective.holding(start, g);
}

std::optional<ProfilePoint> ProfileAt(const ProfiledObjective& objective, Real maximumValue, const RealVector& start) {
    try {
        const PolishResult inner = PolishMaximum(objective, start, Settling::None);
        if (!inner.polished()) return std::nullopt;
        const std::optional<Expansion> e = objective.expand(inner.x);
        if (!e) return std::nullopt;
        const int held = objective.heldIndex();
        ProfilePoint point{objective.held(inner.x),
                           std::fmax(2.0L * (inner.value - maximumValue), 0.0L),
                           2.0L * e->gradient[held],
                           inner.x,
                           {}};
        const std::vector<int> moving = MovingParameters(objective, *e, inner.x);
        if (const auto factor = PositiveDefiniteFactor::Of(e->hessian, moving)) {
            RealVector column;
            for (int j : moving) column[j] = e->hessian[j][held];
            const RealVector solved = factor->solve(column);
            for (int j : moving) point.tangent[j] = -solved[j];
        }
        return point;
    } catch (const FloatingPointError&) {
        return std::nullopt;
    }
}

std::optional<ProfileInterval> FindProfileInterval(const BinormalObjective& model, const PolishResult& fit,
                                                   ProfileTarget target, std::optional<Real> se) {
    const ProfiledObjective objective(model, target);
    const std::optional<ProfilePoint> maximum = ProfileAt(objective, fit.value, objective.fromModel(fit.x));
    if (!maximum) return std::nullopt;
    const Real first =
        se && *se > 0.0L ? RootBound() * *se : kFirstStepWithoutSe * std::fmax(std::fabs(maximum->held), 1.0L);
    ProfileInterval interval;
    for (const Real direction : {-1.0L, 1.0L}) {
        const EndResult end = EndSearch(objective, target, fit.value, *maximum, direction).Run(first);
        if (end.kind == EndResult::Kind::Lost) return std::nullopt;
        std::optional<Real>& side = direction < 0.0L ? interval.lower : interval.upper;
        if (end.kind == EndResult::Kind::Found) side = end.value;
    }
    return interval;
}

}  // namespace quillon
