#include "analysis/study/difference_profile.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "analysis/maximum/trust_region_search.h"

namespace quillon {

namespace {

using StandardNormal = boost::math::normal_distribution<Real>;

// The polishes one curve may take, its continuations' included: an end of
// a profile interval takes a dozen as a rule and at most a thousand
// (profile_interval.cpp), and a difference's interval has two ends on each
// of two curves. Where the inner maxima keep failing this bounds the cost of
// giving up.
constexpr int kMostCurvePolishes = 4000;
// The inner minimum over g is found to this accuracy in g: the deviance is
// flat there, so its error is of the order of the square, far below the
// interval's tolerance.
constexpr Real kInnerTolerance = 1e-9L;
// Secant steps on the slopes converge in a handful; past this many the
// bracket is halved instead, at most as often again.
constexpr int kMostInnerSteps = 60;
// Each end: Newton's steps and, once bracketed, the secant or halving;
// before a bracket, a step reaches at most this many times as far out.
constexpr int kMostEndSteps = 100;
constexpr Real kMostGrowth = 4.0L;
// Where no standard error is known, the first trial lies this far out.
constexpr Real kFirstStepWithoutSe = 0.5L;
// The inner maxima a curve keeps as starts besides the one at its maximum:
// the searches move locally, so the latest few are the nearest.
constexpr std::size_t kRecentPoints = 8;

Real RootBound() { return std::sqrt(kProfileDevianceBound); }

// The deviance and its slope at one value of a quantity; an infinite
// deviance outside the quantity's range.
struct CurvePoint {
    Real deviance = 0.0L;
    Real slope = 0.0L;
};

// One table's profile deviance in the quantity, in the quantity's units:
// mu_s and d_a held directly, Az through d_a = √2·Φ⁻¹(Az). Each inner
// maximum starts from the nearest one found before.
class ProfileCurve {
public:
    ProfileCurve(const ConditionFit::Model& model, DifferenceQuantity quantity)
        : objective_(*model.objective, ProfileTarget{quantity == DifferenceQuantity::MuS ? ProfiledQuantity::MuS
                                                                                         : ProfiledQuantity::DA}),
          maximumValue_(model.fit.value),
          az_(quantity == DifferenceQuantity::Az) {
        maximum_ = ProfileAt(objective_, maximumValue_, objective_.fromModel(model.fit.x));
    }

    bool ready() const { return maximum_.has_value(); }

    std::optional<CurvePoint> At(Real q) {
        if (az_ && !(q > 0.0L && q < 1.0L)) return CurvePoint{std::numeric_limits<Real>::infinity(), 0.0L};
        const Real z = az_ ? boost::math::quantile(StandardNormal(), q) : 0.0L;
        const Real g = az_ ? std::sqrt(2.0L) * z : q;
        if (polishesLeft_ <= 0) return std::nullopt;
        --polishesLeft_;
        const ProfilePoint& nearest = NearestTo(g);
        std::optional<ProfilePoint> p = ProfileAt(objective_, maximumValue_, nearest.startFor(objective_, g));
        if (!p) p = ContinueProfile(objective_, maximumValue_, nearest, g, polishesLeft_);
        if (!p) return std::nullopt;
        if (recent_.size() == kRecentPoints) recent_.pop_front();
        recent_.push_back(*p);
        const Real byQ = az_ ? std::sqrt(2.0L) / boost::math::pdf(StandardNormal(), z) : 1.0L;
        return CurvePoint{p->deviance, p->slope * byQ};
    }

private:
    const ProfilePoint& NearestTo(Real g) const {
        const ProfilePoint* nearest = &*maximum_;
        for (const ProfilePoint& p : recent_) {
            if (std::fabs(p.held - g) < std::fabs(nearest->held - g)) nearest = &p;
        }
        return *nearest;
    }

    ProfiledObjective objective_;
    Real maximumValue_;
    bool az_;
    std::optional<ProfilePoint> maximum_;
    std::deque<ProfilePoint> recent_;
    int polishesLeft_ = kMostCurvePolishes;
};

// The profile deviance of the difference, D(d), with its slope.
class DifferenceDeviance {
public:
    DifferenceDeviance(ProfileCurve& first, ProfileCurve& other, Real firstEstimate, Real curvature)
        : first_(first), other_(other), g_(firstEstimate), curvature_(curvature) {}

    // D(d) and dD/dd; empty where an inner maximum cannot be reached.
    std::optional<CurvePoint> At(Real d) {
        // The slope of g ↦ D_first(g) + D_other(g + d), which rises through 0 at the inner minimum.
        struct Trial {
            Real g;
            CurvePoint first, other;
            Real slope() const { return first.slope + other.slope; }
        };
        auto trialAt = [&](Real g) -> std::optional<Trial> {
            const std::optional<CurvePoint> a = first_.At(g);
            const std::optional<CurvePoint> b = a && std::isfinite(a->deviance) ? other_.At(g + d) : a;
            if (!a || !b || !std::isfinite(a->deviance) || !std::isfinite(b->deviance)) return std::nullopt;
            return Trial{g, *a, *b};
        };
        std::optional<Trial> here = trialAt(g_);
        if (!here) return std::nullopt;
        std::optional<Trial> below;  // slope < 0: the minimum lies above
        std::optional<Trial> above;
        std::optional<Trial> previous;
        Real reach = std::fabs(here->slope()) / curvature_;  // how far an unbracketed step may go
        for (int step = 0; step < 2 * kMostInnerSteps; ++step) {
            (here->slope() < 0.0L ? below : above) = here;
            const bool bracketed = below && above;
            Real next = here->g - here->slope() / curvature_;
            if (previous && here->slope() != previous->slope()) {
                next = here->g - here->slope() * (here->g - previous->g) / (here->slope() - previous->slope());
            }
            if (bracketed) {
                const bool outside = !(next > std::fmin(below->g, above->g) && next < std::fmax(below->g, above->g));
                if (outside || step >= kMostInnerSteps) next = (below->g + above->g) / 2.0L;
            } else {
                // Downhill only, and no further than twice the last reach:
                // where the profiles bend, the secant between two points on
                // one side of the minimum can point anywhere.
                const Real downhill = here->slope() < 0.0L ? 1.0L : -1.0L;
                const Real length = downhill * (next - here->g);
                next = here->g + downhill * (length > 0.0L ? std::fmin(length, 2.0L * reach) : reach);
                reach = std::fabs(next - here->g);
            }
            if (std::fabs(next - here->g) <= kInnerTolerance * std::fmax(1.0L, std::fabs(here->g))) break;
            std::optional<Trial> trial = trialAt(next);
            // Outside a range (Az beyond 0 or 1) or a failed inner maximum: halve towards here.
            for (int halving = 0; !trial && halving < kMostInnerSteps; ++halving) {
                next = (next + here->g) / 2.0L;
                trial = trialAt(next);
            }
            if (!trial) return std::nullopt;
            previous = here;
            here = trial;
        }
        g_ = here->g;
        // At the inner minimum the slopes cancel; their mean difference is dD/dd.
        return CurvePoint{here->first.deviance + here->other.deviance, (here->other.slope - here->first.slope) / 2.0L};
    }

private:
    ProfileCurve& first_;
    ProfileCurve& other_;
    Real g_;          // the last inner minimum: the next one starts there
    Real curvature_;  // the deviance's second derivative in g, for the first step
};

// The edge of a difference's range: Az differences lie within ±1; beyond
// twice kRunawayDeviate (and twice the estimate) a deviate's difference can
// no longer move the likelihood within the bound.
Real Edge(DifferenceQuantity quantity, Real estimate) {
    if (quantity == DifferenceQuantity::Az) return 1.0L;
    return 2.0L * kRunawayDeviate + 2.0L * std::fabs(estimate);
}

enum class EndKind { Found, Open, Lost };
struct End {
    EndKind kind = EndKind::Lost;
    Real value = 0.0L;
};

// One end, outward from the estimate in `direction` (±1): Newton's method on
// the signed root √D, which is nearly linear in the distance, the secant
// within the bracket once an outside point is known.
End FindEnd(DifferenceDeviance& deviance, Real estimate, Real direction, Real firstDistance, Real edge) {
    Real u = firstDistance;
    Real inside = 0.0L;
    Real rootInside = 0.0L;
    std::optional<Real> outside;
    Real rootOutside = 0.0L;
    for (int step = 0; step < kMostEndSteps; ++step) {
        const bool atEdge = !outside && u >= edge;
        if (atEdge) u = edge;
        const std::optional<CurvePoint> p = deviance.At(estimate + direction * u);
        if (!p) {
            if (atEdge) return {EndKind::Open, 0.0L};
            u = (u + inside) / 2.0L;
            continue;
        }
        const Real root = std::sqrt(p->deviance);
        if (p->deviance >= kProfileDevianceBound) {
            outside = u;
            rootOutside = root;
        } else {
            if (atEdge) return {EndKind::Open, 0.0L};
            inside = u;
            rootInside = root;
        }
        const Real rootSlope = root > 0.0L ? direction * p->slope / (2.0L * root) : 0.0L;
        Real next = rootSlope > 0.0L ? u + (RootBound() - root) / rootSlope : kMostGrowth * u;
        if (!outside) {
            next = std::fmin(next, kMostGrowth * u);
        } else if (!(next > inside && next < *outside)) {
            next = inside + (RootBound() - rootInside) * (*outside - inside) / (rootOutside - rootInside);
        }
        if (std::fabs(next - u) < kProfileEndTolerance) return {EndKind::Found, estimate + direction * next};
        u = next;
    }
    return {};
}

std::optional<Real> SeOf(const ModelStatistics& statistics, DifferenceQuantity quantity) {
    switch (quantity) {
        case DifferenceQuantity::MuS: return statistics.muS.se;
        case DifferenceQuantity::DA: return statistics.dA.se;
        case DifferenceQuantity::Az: return statistics.az.se;
    }
    return std::nullopt;
}

}  // namespace

Real DifferenceQuantityOf(const ConditionEstimates& estimates, DifferenceQuantity quantity) {
    switch (quantity) {
        case DifferenceQuantity::MuS: return estimates.muS;
        case DifferenceQuantity::DA: return estimates.dA;
        case DifferenceQuantity::Az: return estimates.az;
    }
    return 0.0L;
}

std::optional<ProfileInterval> DifferenceInterval(const ConditionFit::Model& first, const ConditionFit::Model& other,
                                                  DifferenceQuantity quantity, Real firstValue, Real estimate) {
    ProfileCurve firstCurve(first, quantity);
    ProfileCurve otherCurve(other, quantity);
    if (!firstCurve.ready() || !otherCurve.ready()) return std::nullopt;
    const std::optional<Real> seFirst = SeOf(first.statistics, quantity);
    const std::optional<Real> seOther = SeOf(other.statistics, quantity);
    const bool seKnown = seFirst && seOther && *seFirst > 0.0L && *seOther > 0.0L;
    // The deviance's curvature in g is 2/se² per table; the difference's
    // standard error puts the first trial near the end.
    const Real curvature = seKnown ? 2.0L / (*seFirst * *seFirst) + 2.0L / (*seOther * *seOther) : 1.0L;
    const Real first0 = seKnown ? RootBound() * std::sqrt(*seFirst * *seFirst + *seOther * *seOther)
                                : kFirstStepWithoutSe;
    ProfileInterval interval;
    for (const Real direction : {-1.0L, 1.0L}) {
        DifferenceDeviance deviance(firstCurve, otherCurve, firstValue, curvature);
        const Real edge = Edge(quantity, estimate) - direction * estimate;
        const End end = FindEnd(deviance, estimate, direction, std::fmin(first0, edge), edge);
        if (end.kind == EndKind::Lost) return std::nullopt;
        if (end.kind == EndKind::Found) (direction < 0.0L ? interval.lower : interval.upper) = end.value;
    }
    return interval;
}

}  // namespace quillon
