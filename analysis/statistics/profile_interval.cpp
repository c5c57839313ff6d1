#include "analysis/statistics/profile_interval.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/maximum/positive_definite_factor.h"
#include "analysis/maximum/trust_region_search.h"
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
// maxima add a few dozen more. Steps past this many are stuck (as where
// Newton's steps from the two sides of a sharp bend keep crossing the
// bracket without narrowing it), and the bracket is halved instead,
constexpr int kMostSearchSteps = 100;
// at most this many times: enough to take any bracket within the range (up
// to 2⁶⁴ times the tolerance wide) down to the tolerance.
constexpr int kMostBisections = 64;

// A Newton step d on the signed root r(u) leaves an error of about K·d²,
// K = |r''|/(2|r'|). K is estimated twice: from the last two steps (d₂
// after d₁ gives K ≈ d₂/d₁²) and from the slopes at the last two points
// (r''); each can be fooled, the first by a lucky step, the second by a
// rough slope, so the larger one counts. The end is taken once the error
// so estimated, times this margin for the estimate's own error, is below
// the tolerance.
constexpr Real kNewtonErrorMargin = 10.0L;

// The first trial's inner maximum stops once a Newton step would gain less
// than this. The quadratic model's last step then leaves the deviance off by
// up to about 5e-3 (with a or d_a held; far less otherwise): within
// kFirstTrialDevianceError of the bound it cannot tell the side.
constexpr Real kFirstTrialTolerance = 1e-3L;
constexpr Real kFirstTrialDevianceError = 5e-2L;

// Continuation (ContinueProfile): a step that succeeded is tried twice as
// long next, so a way the polish manages in long steps costs few of them.
constexpr Real kContinuationGrowth = 2.0L;
// A step halved to this fraction of the whole way (2⁻¹⁰, about 1e-3) that
// still fails means the inner maximum cannot be followed there: on simulated
// two- to four-row tables, smaller steps (down to 2⁻²⁰) reached no end
// more, at twice the cost.
constexpr Real kSmallestContinuationStep = 0x1p-10L;
// The polishes that the continuations of one end may take in all: on
// simulated two- and four-row tables those that reach their end take a
// dozen as a rule and under a thousand at most; where the polish keeps
// failing however small the step, this bounds the cost of giving up.
constexpr int kMostContinuationPolishes = 1000;

// OnOneBranch. Over a step h the trapezoid rule misses the deviance's change
// by h³·D'''/12, which shrinks faster than the change h·D' itself as the
// step is halved; a jump to another branch does not shrink at all. The
// mismatch may be up to half the change the slopes predict (loose, since a
// step refused only costs a halving),
constexpr Real kBranchMismatch = 0.5L;
// plus the error of the two deviances themselves: each is good to about
// 1e-9 (kInnerMaximumTolerance's quadratic model), ten times that.
constexpr Real kDevianceResolution = 1e-8L;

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
        // The last point's distance, the size of the step that led from it
        // and its root's slope, for the error estimate of Newton's steps
        // (a plain flag rather than std::optional, which GCC 12 wrongly
        // warns may be read uninitialised).
        RootPoint last;
        bool lastKnown = false;
        for (int step = 0; step < kMostSearchSteps + kMostBisections; ++step) {
            const bool bisecting = step >= kMostSearchSteps;
            if (bisecting && !outside_) return {};
            // Before an end is bracketed, no trial goes past the edge of the range.
            const Real edge = DistanceOf(EdgeValue());
            const bool atEdge = !outside_ && u >= edge;
            const Real g = atEdge ? EdgeValue() : estimate_ + direction_ * u;
            // The first trial's inner maximum may be rough: it tells on which
            // side of the bound it lies only where it is clearly off it, and
            // nearer it only points to the next trial (unless that would
            // cross the estimate).
            const bool rough = step == 0 && !atEdge;
            const RealVector start = NearestTo(g, Rough::With).startFor(objective_, g);
            std::optional<ProfilePoint> p =
                ProfileAt(objective_, maximumValue_, start, rough ? kFirstTrialTolerance : kInnerMaximumTolerance);
            if (p && rough && std::fabs(p->deviance - kProfileDevianceBound) <= kFirstTrialDevianceError) {
                const Real reached = DistanceOf(p->held);
                const Step next = NextDistance(*p, reached);
                if (next.distance > 0.0L) {
                    last = RootPoint{reached, std::fabs(next.distance - reached), RootSlope(*p)};
                    lastKnown = true;
                    pointer_ = *p;
                    u = next.distance;
                    continue;
                }
                p = ProfileAt(objective_, maximumValue_, start);
            }
            // The polish failed from the prediction: continue to g from the
            // nearest inner maximum found (not the rough one, whose deviance
            // is too coarse to judge the branch by).
            if (!p) {
                p = ContinueProfile(objective_, maximumValue_, NearestTo(g, Rough::Without), g, polishesLeft_,
                                    &polished_);
            }
            if (!p) {
                // The inner maximum failed: try nearer the last point inside.
                u = (std::fmin(u, edge) + DistanceOf(inside_.held)) / 2.0L;
                lastKnown = false;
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
            const Step next = bisecting ? Middle() : NextDistance(*p, reached);
            const Real size = std::fabs(next.distance - reached);
            const RootPoint here{reached, size, RootSlope(*p)};
            if (size < kProfileEndTolerance || (next.byNewton && lastKnown && Converged(last, here))) {
                return {EndResult::Kind::Found, estimate_ + direction_ * next.distance};
            }
            last = here;
            lastKnown = true;
            u = next.distance;
        }
        return {};
    }

private:
    Real DistanceOf(Real g) const { return direction_ * (g - estimate_); }

    // Whether the rough first trial (pointer_) counts among the points known.
    enum class Rough { With, Without };

    // The nearest point known to g, for the next trial's start.
    const ProfilePoint& NearestTo(Real g, Rough rough) const {
        const ProfilePoint* nearest = &inside_;
        for (const std::optional<ProfilePoint>* other : {&outside_, &pointer_}) {
            if (other == &pointer_ && rough == Rough::Without) continue;
            if (*other && std::fabs(g - (*other)->held) < std::fabs(g - nearest->held)) nearest = &**other;
        }
        return *nearest;
    }

    // A point of the search on the signed root: its distance, the size of
    // the step taken from it, and the root's slope there.
    struct RootPoint {
        Real distance = 0.0L;
        Real step = 0.0L;
        Real slope = 0.0L;
    };

    // d √D / du at p, outward.
    Real RootSlope(const ProfilePoint& p) const {
        const Real root = std::sqrt(p.deviance);
        return root > 0.0L ? direction_ * p.slope / (2.0L * root) : 0.0L;
    }

    // Whether Newton's step from here leaves an error below the tolerance
    // (see kNewtonErrorMargin); the steps must shrink.
    static bool Converged(const RootPoint& previous, const RootPoint& here) {
        if (!(here.step < previous.step) || !(here.slope > 0.0L) || here.distance == previous.distance) return false;
        const Real byHistory = here.step / (previous.step * previous.step);
        const Real curvature = std::fabs((here.slope - previous.slope) / (here.distance - previous.distance));
        const Real bySlopes = curvature / (2.0L * here.slope);
        return kNewtonErrorMargin * std::fmax(byHistory, bySlopes) * here.step * here.step < kProfileEndTolerance;
    }

    // The next trial distance, and whether it is Newton's.
    struct Step {
        Real distance;
        bool byNewton;
    };

    // The middle of the bracket.
    Step Middle() const { return {(DistanceOf(inside_.held) + DistanceOf(outside_->held)) / 2.0L, false}; }

    // Newton's step on the signed root where it stays in the bracket (or,
    // before one, goes outward without growing too fast); the secant between
    // the bracket's ends, or a doubling outward, where it does not.
    Step NextDistance(const ProfilePoint& p, Real reached) const {
        const Real root = std::sqrt(p.deviance);
        const Real rootSlope = RootSlope(p);
        const bool newtonDefined = rootSlope > 0.0L && std::isfinite(rootSlope);
        const Real newton = newtonDefined ? reached + (RootBound() - root) / rootSlope : 0.0L;
        if (!outside_) {
            if (!newtonDefined) return {2.0L * reached, false};
            if (newton > kMostGrowth * reached) return {kMostGrowth * reached, false};
            return {newton, true};
        }
        const Real uIn = DistanceOf(inside_.held);
        const Real uOut = DistanceOf(outside_->held);
        if (newtonDefined && newton > uIn && newton < uOut) return {newton, true};
        const Real rIn = std::sqrt(inside_.deviance);
        const Real rOut = std::sqrt(outside_->deviance);
        return {uIn + (RootBound() - rIn) * (uOut - uIn) / (rOut - rIn), false};
    }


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
    std::optional<ProfilePoint> pointer_;  // a first trial too near the bound to tell the side
    int polishesLeft_ = kMostContinuationPolishes;  // for the continuations
    PolishedStarts polished_;                        // by the continuations
};

// x moved by step·direction, the direction in the natural parameters
// (sigma_s itself, which stays at or above its floor); the held quantity
// stays where it is.
RealVector MovedAlong(const ProfiledObjective& objective, const RealVector& x, const RealVector& direction, Real step) {
    const int held = objective.heldIndex();
    const bool sigmaFree = objective.sigmaFree();
    RealVector moved = x;
    for (int j = 1; j <= objective.parameterCount(); ++j) {
        if (j == held || (sigmaFree && j == kSigmaIndex)) continue;
        moved[j] += direction[j] * step;
    }
    if (sigmaFree && held != kSigmaIndex) {
        moved = objective.withSigma(moved, objective.sigmaS(x) + direction[kSigmaIndex] * step);
    }
    return moved;
}

}  // namespace

RealVector ProfilePoint::startFor(const ProfiledObjective& objective, Real g) const {
    return objective.holding(MovedAlong(objective, x, tangent, g - held), g);
}

std::optional<ProfilePoint> ProfileAt(const ProfiledObjective& objective, Real maximumValue, const RealVector& start,
                                      Real tolerance) {
    try {
        const PolishResult inner = PolishMaximum(objective, start, PolishGoal::InnerMaximum, tolerance);
        if (!inner.polished() || !inner.expansion || !inner.hessianFactor) return std::nullopt;
        const Expansion& e = *inner.expansion;
        const PositiveDefiniteFactor& factor = *inner.hessianFactor;
        const int held = objective.heldIndex();
        // The polish stopped one small Newton step short of the inner
        // maximum; the quadratic model gives the value, the slope and the
        // point after that step.
        const RealVector newton = factor.solve(e.gradient);
        RealVector heldColumn;
        for (int j : factor.indices()) heldColumn[j] = e.hessian[j][held];
        const RealVector response = factor.solve(heldColumn);
        Real gain = 0.0L;
        Real slope = e.gradient[held];
        RealVector tangent;
        for (int j : factor.indices()) {
            gain += e.gradient[j] * newton[j] / 2.0L;
            slope -= heldColumn[j] * newton[j];
            tangent[j] = -response[j];
        }
        return ProfilePoint{objective.held(inner.x), std::fmax(2.0L * (inner.value - gain - maximumValue), 0.0L),
                            2.0L * slope, MovedAlong(objective, inner.x, newton, -1.0L), tangent};
    } catch (const FloatingPointError&) {
        return std::nullopt;
    }
}

namespace {

// Whether the polish stopped with sigma_s past kRunawaySigma: there the
// likelihood still rises as sigma_s grows, by a term in 1/sigma_s that fell
// below the gradient's rounding, so the point is no inner maximum but the
// way to a limit at infinity, which a maximum elsewhere (as with sigma_s on
// its floor) may well undercut. The continuation does not follow it.
bool RunsOff(const ProfiledObjective& objective, const ProfilePoint& p) {
    return objective.sigmaFree() && objective.sigmaS(p.x) > kRunawaySigma;
}

}  // namespace

bool OnOneBranch(const ProfilePoint& from, const ProfilePoint& to) {
    const Real h = to.held - from.held;
    const Real trapezoid = h * (from.slope + to.slope) / 2.0L;
    const Real mismatch = std::fabs(to.deviance - from.deviance - trapezoid);
    const Real predicted = std::fabs(h) * (std::fabs(from.slope) + std::fabs(to.slope)) / 2.0L;
    return mismatch <= kBranchMismatch * predicted + kDevianceResolution;
}

bool PolishedStarts::Before::operator()(const RealVector& l, const RealVector& r) const {
    for (int j = 1; j <= kMaxVariables; ++j) {
        if (l[j] != r[j]) return l[j] < r[j];
    }
    return false;
}

const std::optional<ProfilePoint>& PolishedStarts::At(const ProfiledObjective& objective, Real maximumValue,
                                                      const RealVector& start) {
    // A NaN has no place in the order: such a start is polished every time.
    for (int j = 1; j <= kMaxVariables; ++j) {
        if (std::isnan(start[j])) return unordered_ = ProfileAt(objective, maximumValue, start);
    }
    const auto known = found_.find(start);
    if (known != found_.end()) return known->second;
    return found_.emplace(start, ProfileAt(objective, maximumValue, start)).first->second;
}

std::optional<ProfilePoint> ContinueProfile(const ProfiledObjective& objective, Real maximumValue,
                                            const ProfilePoint& from, Real g, int& polishesLeft,
                                            PolishedStarts* polished) {
    if (g == from.held) return from;
    ProfilePoint here = from;
    Real step = g - from.held;
    const Real smallest = kSmallestContinuationStep * std::fabs(step);
    while (polishesLeft > 0 && std::fabs(step) >= smallest) {
        --polishesLeft;
        const bool last = std::fabs(g - here.held) <= std::fabs(step);
        const Real next = last ? g : here.held + step;
        const RealVector start = here.startFor(objective, next);
        std::optional<ProfilePoint> p =
            polished ? polished->At(objective, maximumValue, start) : ProfileAt(objective, maximumValue, start);
        if (!p || RunsOff(objective, *p) || !OnOneBranch(here, *p)) {
            step /= 2.0L;
            continue;
        }
        if (last) return p;
        here = std::move(*p);
        step *= kContinuationGrowth;
    }
    return std::nullopt;
}

namespace {

// The profile at the model's maximum. A held coordinate of the model's own
// layout takes it from the fit's expansion and factor: the inverse
// Hessian's column of the held coordinate, over its diagonal entry, is the
// tangent (-H⁻¹·column over the others). Otherwise, or without them, by a
// polish from the maximum.
std::optional<ProfilePoint> ProfileAtMaximum(const ProfiledObjective& objective, const PolishResult& fit) {
    const int held = objective.heldIndex();
    const auto& factor = fit.hessianFactor;
    const bool shared = !objective.reparametrised() && fit.expansion && factor &&
                        std::find(factor->indices().begin(), factor->indices().end(), held) != factor->indices().end();
    if (!shared) return ProfileAt(objective, fit.value, objective.fromModel(fit.x));
    RealVector unit;
    unit[held] = 1.0L;
    const RealVector column = factor->solve(unit);
    ProfilePoint point{objective.held(fit.x), 0.0L, 2.0L * fit.expansion->gradient[held], fit.x, {}};
    for (int j : factor->indices()) {
        if (j != held) point.tangent[j] = column[j] / column[held];
    }
    return point;
}

}  // namespace

std::optional<ProfileInterval> FindProfileInterval(const BinormalObjective& model, const PolishResult& fit,
                                                   ProfileTarget target, std::optional<Real> se) {
    const ProfiledObjective objective(model, target);
    const std::optional<ProfilePoint> maximum = ProfileAtMaximum(objective, fit);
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
