#include "analysis/study/difference_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/maximum/trust_region_search.h"
#include "analysis/study/profile_branches.h"

namespace quillon {

namespace {

// The inner minimum over g is taken once the next step is below this in g
// (the deviance is flat there, so its error is of the order of the square)
// and would lower the deviance by about kInnerDevianceTolerance at most
// (half its length times the slope): a table whose profile in Az is steep
// (an Az next to 1) needs far smaller steps in g than one near 0.5, and a
// small slope alone may be a plateau far from the minimum. Or once the step
// is down to the rounding of g.
constexpr Real kInnerTolerance = 1e-9L;
constexpr Real kInnerDevianceTolerance = 1e-12L;
constexpr Real kInnerRounding = 1e-17L;
// Secant steps on the slopes converge in a handful; past this many the
// bracket is halved instead, at most as often again.
constexpr int kMostInnerSteps = 60;
// Each end: Newton's steps and, once bracketed, the secant or halving;
// before a bracket, a step reaches at most this many times as far out.
constexpr int kMostEndSteps = 100;
constexpr Real kMostGrowth = 4.0L;
// An end is taken once the step is below the interval's tolerance and the
// point it starts from has its signed root within this of the bound (a
// deviance within 4e-7): where the profile is steep (an Az next to 1) a
// step below the tolerance in the quantity is far from one in the deviance.
// Or once the step is down to the rounding of the distance.
constexpr Real kEndRootTolerance = 1e-7L;
constexpr Real kEndRounding = 1e-17L;
// Halvings of a bracket where those steps do not settle: enough to take any
// bracket within the range down to the tolerance. Across the last bracket
// the deviance may change by at most this (its slope times the tolerance is
// far below it even where an Az next to 1 makes it steep); more is a jump.
constexpr int kMostBisections = 64;
constexpr Real kMostJump = 0.1L;
// Where no standard error is known, the first trial lies this far out.
constexpr Real kFirstStepWithoutSe = 0.5L;
Real RootBound() { return std::sqrt(kProfileDevianceBound); }

// g moved inside the range where both g and g + d lie in (0, 1), a
// thousandth of the range from its ends.
Real WithinUnitRange(Real g, Real d) {
    const Real lo = std::fmax(0.0L, -d);
    const Real hi = std::fmin(1.0L, 1.0L - d);
    const Real margin = 1e-3L * (hi - lo);
    return std::clamp(g, lo + margin, hi - margin);
}

// The profile deviance of the difference, D(d), with its slope, over one
// pair of branches.
class DifferenceDeviance {
public:
    // unitRange: the quantity is Az, within (0, 1).
    DifferenceDeviance(ProfileBranch& first, ProfileBranch& other, Real firstEstimate, Real curvature, bool unitRange)
        : first_(first),
          other_(other),
          firstEstimate_(firstEstimate),
          g_(firstEstimate),
          curvature_(curvature),
          unitRange_(unitRange) {}

    // D(d) and dD/dd; empty where an inner maximum cannot be reached. From
    // the last inner minimum, or where the search fails from there, from the
    // first table's estimate, or (Az) from within the range that leaves both
    // tables' Az inside (0, 1) at this d.
    std::optional<CurvePoint> At(Real d) {
        std::optional<CurvePoint> p = SearchFrom(g_, d);
        if (!p) p = SearchFrom(firstEstimate_, d);
        if (!p && unitRange_) p = SearchFrom(WithinUnitRange(firstEstimate_, d), d);
        return p;
    }

private:
    // The inner minimum over g by the secant method on the slopes, from g0.
    std::optional<CurvePoint> SearchFrom(Real g0, Real d) {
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
        std::optional<Trial> here = trialAt(g0);
        if (!here) return std::nullopt;
        std::optional<Trial> below;  // slope < 0: the minimum lies above
        std::optional<Trial> above;
        std::optional<Trial> previous;
        Real reach = std::fabs(here->slope()) / curvature_;  // how far an unbracketed step may go
        bool settled = false;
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
            const Real change = std::fabs(next - here->g);
            const Real scale = std::fmax(1.0L, std::fabs(here->g));
            if ((change <= kInnerTolerance * scale && change * std::fabs(here->slope()) <= kInnerDevianceTolerance) ||
                change <= kInnerRounding * scale) {
                settled = true;
                break;
            }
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
        // A search that did not settle has no inner minimum to give.
        if (!settled) return std::nullopt;
        g_ = here->g;
        // At the inner minimum the slopes cancel; their mean difference is dD/dd.
        return CurvePoint{here->first.deviance + here->other.deviance, (here->other.slope - here->first.slope) / 2.0L};
    }

    ProfileBranch& first_;
    ProfileBranch& other_;
    Real firstEstimate_;
    Real g_;  // the last inner minimum: the next one starts there
    Real curvature_;  // the deviance's second derivative in g, for the first step
    bool unitRange_;
};

// The profile deviance of the difference over every pair of the tables'
// branches (the interior pair first): the lowest of those that reach their
// inner minimum, where the interior pair does.
class SplitDeviance {
public:
    SplitDeviance(const std::vector<std::unique_ptr<ProfileBranch>>& first,
                  const std::vector<std::unique_ptr<ProfileBranch>>& other, Real firstEstimate, Real curvature,
                  bool unitRange) {
        for (const auto& a : first) {
            for (const auto& b : other) pairs_.emplace_back(*a, *b, firstEstimate, curvature, unitRange);
        }
    }

    std::optional<CurvePoint> At(Real d) {
        std::optional<CurvePoint> lowest;
        for (DifferenceDeviance& pair : pairs_) {
            const std::optional<CurvePoint> p = pair.At(d);
            // Without the interior pair the others bound the deviance from
            // above only: no point to judge an end by.
            if (!p && &pair == &pairs_.front()) return std::nullopt;
            if (p && (!lowest || p->deviance < lowest->deviance)) lowest = p;
        }
        return lowest;
    }

private:
    std::vector<DifferenceDeviance> pairs_;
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
// within the bracket once an outside point is known; where those steps do
// not settle (a kink where two branches meet bends the root sharply), the
// bracket is halved.
End FindEnd(SplitDeviance& deviance, Real estimate, Real direction, Real firstDistance, Real edge) {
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
        const bool settled =
            std::fabs(next - u) < kProfileEndTolerance && std::fabs(RootBound() - root) < kEndRootTolerance;
        if (settled || std::fabs(next - u) <= kEndRounding * std::fmax(1.0L, u)) {
            return {EndKind::Found, estimate + direction * next};
        }
        u = next;
    }
    if (!outside) return {};
    Real devianceInside = rootInside * rootInside;
    Real devianceOutside = rootOutside * rootOutside;
    for (int halving = 0; halving < kMostBisections && *outside - inside > kProfileEndTolerance; ++halving) {
        const Real middle = (inside + *outside) / 2.0L;
        const std::optional<CurvePoint> p = deviance.At(estimate + direction * middle);
        if (!p) return {};
        const bool out = p->deviance >= kProfileDevianceBound;
        (out ? *outside : inside) = middle;
        (out ? devianceOutside : devianceInside) = p->deviance;
    }
    // A bracket that closes on a jump of the deviance (an inner minimum
    // lost on one side) is no crossing: the end is not known.
    if (devianceOutside - devianceInside > kMostJump) return {};
    return {EndKind::Found, estimate + direction * (inside + *outside) / 2.0L};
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

DifferenceTable ForDifferences(const ConditionFit::Model& model) { return {model, BoundariesWithinBound(model)}; }

std::optional<ProfileInterval> DifferenceInterval(const DifferenceTable& firstTable, const DifferenceTable& otherTable,
                                                  DifferenceQuantity quantity, Real firstValue, Real estimate) {
    const ConditionFit::Model& first = firstTable.model;
    const ConditionFit::Model& other = otherTable.model;
    const auto firstBranches = ProfileBranches(first, firstTable.boundaries, quantity);
    const auto otherBranches = ProfileBranches(other, otherTable.boundaries, quantity);
    if (firstBranches.empty() || otherBranches.empty()) return std::nullopt;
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
        SplitDeviance deviance(firstBranches, otherBranches, firstValue, curvature, quantity == DifferenceQuantity::Az);
        const Real edge = Edge(quantity, estimate) - direction * estimate;
        const End end = FindEnd(deviance, estimate, direction, std::fmin(first0, edge), edge);
        if (end.kind == EndKind::Lost) return std::nullopt;
        if (end.kind == EndKind::Found) (direction < 0.0L ? interval.lower : interval.upper) = end.value;
    }
    return interval;
}

}  // namespace quillon
