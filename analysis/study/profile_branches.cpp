#include "analysis/study/profile_branches.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

#include "analysis/maximum/trust_region_search.h"
#include "analysis/statistics/profile_interval.h"

namespace quillon {

namespace {

using StandardNormal = boost::math::normal_distribution<Real>;

// The polishes one branch may take, its continuations' included: an end of
// a profile interval takes a dozen as a rule and at most a thousand
// (profile_interval.cpp), and a difference's interval has two ends on each
// of two branches. Where the inner maxima keep failing this bounds the cost
// of giving up.
constexpr int kMostBranchPolishes = 4000;
// The inner maxima the interior branch keeps as starts besides the one at
// its maximum: the searches move locally, so the latest few are the nearest.
constexpr std::size_t kRecentPoints = 8;

ProfiledQuantity HeldQuantity(DifferenceQuantity quantity) {
    return quantity == DifferenceQuantity::MuS ? ProfiledQuantity::MuS : ProfiledQuantity::DA;
}

// The inner maximum with sigma_s free, each started from the nearest one
// found before (along its tangent), and reached by continuation where that
// start fails.
class InteriorBranch final : public ProfileBranch {
public:
    InteriorBranch(const ConditionFit::Model& model, DifferenceQuantity quantity)
        : ProfileBranch(model, quantity) {
        maximum_ = ProfileAt(objective_, maximumValue_, objective_.fromModel(model.fit.x));
    }

    bool ready() const { return maximum_.has_value(); }

protected:
    std::optional<CurvePoint> AtHeld(Real g) override {
        if (!TakePolish()) return std::nullopt;
        const ProfilePoint& nearest = NearestTo(g);
        std::optional<ProfilePoint> p = ProfileAt(objective_, maximumValue_, nearest.startFor(objective_, g));
        if (!p) p = ContinueProfile(objective_, maximumValue_, nearest, g, polishesLeft_);
        if (!p) return std::nullopt;
        if (recent_.size() == kRecentPoints) recent_.pop_front();
        recent_.push_back(*p);
        return CurvePoint{p->deviance, p->slope};
    }

private:
    const ProfilePoint& NearestTo(Real g) const {
        const ProfilePoint* nearest = &*maximum_;
        for (const ProfilePoint& p : recent_) {
            if (std::fabs(p.held - g) < std::fabs(nearest->held - g)) nearest = &p;
        }
        return *nearest;
    }

    std::optional<ProfilePoint> maximum_;
    std::deque<ProfilePoint> recent_;
};

// A branch with sigma_s held: the inner maxima at a few values of sigma_s,
// each counted with its weight.
struct SigmaLevel {
    Real sigma;
    Real weight;
};
using SigmaLevels = std::vector<SigmaLevel>;

SigmaLevels FloorLevels() { return {{BinormalObjective::sigmaFloor(), 1.0L}}; }

// As sigma_s grows the inner maximum approaches its limit as c/sigma_s
// (the criteria move the Signal rates by λ/sigma_s); at S and 2S the term
// cancels in 2·f(2S) - f(S), leaving one in 1/S², far below the deviance's
// resolution at S = kRunawaySigma.
SigmaLevels GrowthLevels() { return {{kRunawaySigma, -1.0L}, {2.0L * kRunawaySigma, 2.0L}}; }

// The weighted sum over a branch's levels of 2·(inner maximum -
// maximumValue), and of the slopes in the quantity held besides sigma_s
// where there is one.
class LevelSum {
public:
    explicit LevelSum(Real maximumValue) : maximumValue_(maximumValue) {}

    bool Add(const PolishResult& p, Real weight, int slopeIndex) {
        if (!p.polished() || !p.expansion) return false;
        point_.deviance += weight * 2.0L * (p.value - maximumValue_);
        if (slopeIndex > 0) point_.slope += weight * 2.0L * p.expansion->gradient[slopeIndex];
        return true;
    }
    // Never below 0 (the extrapolation's rounding may take it there).
    CurvePoint Point() const { return {std::fmax(point_.deviance, 0.0L), point_.slope}; }

private:
    Real maximumValue_;
    CurvePoint point_;
};

class SigmaHeldBranch final : public ProfileBranch {
public:
    SigmaHeldBranch(const ConditionFit::Model& model, DifferenceQuantity quantity, SigmaLevels levels)
        : ProfileBranch(model, quantity),
          bothHeld_(objective_, ProfileTarget{ProfiledQuantity::SigmaS}),
          levels_(std::move(levels)),
          last_(levels_.size(), objective_.fromModel(model.fit.x)) {}

protected:
    std::optional<CurvePoint> AtHeld(Real g) override {
        LevelSum sum(maximumValue_);
        for (std::size_t k = 0; k < levels_.size(); ++k) {
            if (!TakePolish()) return std::nullopt;
            const RealVector start = bothHeld_.holding(objective_.holding(last_[k], g), levels_[k].sigma);
            const PolishResult p = PolishOrSearch(bothHeld_, start);
            if (!sum.Add(p, levels_[k].weight, objective_.heldIndex())) return std::nullopt;
            last_[k] = p.x;
        }
        return sum.Point();
    }

private:
    ProfiledObjective bothHeld_;  // objective_ with sigma_s held too
    SigmaLevels levels_;
    std::vector<RealVector> last_;  // each level's latest inner maximum, the next one's start
};

// The deviance of the boundary's best point, whatever the quantity: where
// it lies beyond the bound, the branch is beyond it everywhere. Empty where
// a polish fails.
std::optional<Real> LowestDeviance(const ConditionFit::Model& model, const SigmaLevels& levels) {
    const ProfiledObjective sigmaHeld(*model.objective, ProfileTarget{ProfiledQuantity::SigmaS});
    LevelSum sum(model.fit.value);
    for (const SigmaLevel& level : levels) {
        if (!sum.Add(PolishOrSearch(sigmaHeld, sigmaHeld.holding(model.fit.x, level.sigma)), level.weight, 0)) {
            return std::nullopt;
        }
    }
    return sum.Point().deviance;
}

}  // namespace

ProfileBranch::ProfileBranch(const ConditionFit::Model& model, DifferenceQuantity quantity)
    : objective_(*model.objective, ProfileTarget{HeldQuantity(quantity)}),
      maximumValue_(model.fit.value),
      polishesLeft_(kMostBranchPolishes),
      az_(quantity == DifferenceQuantity::Az) {}

bool ProfileBranch::TakePolish() {
    if (polishesLeft_ <= 0) return false;
    --polishesLeft_;
    return true;
}

// Az through d_a = √2·Φ⁻¹(Az).
std::optional<CurvePoint> ProfileBranch::At(Real q) {
    if (!az_) return AtHeld(q);
    if (!(q > 0.0L && q < 1.0L)) return CurvePoint{std::numeric_limits<Real>::infinity(), 0.0L};
    const Real z = boost::math::quantile(StandardNormal(), q);
    std::optional<CurvePoint> p = AtHeld(std::sqrt(2.0L) * z);
    if (p) p->slope *= std::sqrt(2.0L) / boost::math::pdf(StandardNormal(), z);
    return p;
}

ProfileBoundaries BoundariesWithinBound(const ConditionFit::Model& model) {
    if (!model.objective->sigmaFree()) return {};
    auto within = [&](const SigmaLevels& levels) {
        const std::optional<Real> lowest = LowestDeviance(model, levels);
        return lowest && *lowest < kProfileDevianceBound;
    };
    return {within(FloorLevels()), within(GrowthLevels())};
}

std::vector<std::unique_ptr<ProfileBranch>> ProfileBranches(const ConditionFit::Model& model,
                                                            const ProfileBoundaries& boundaries,
                                                            DifferenceQuantity quantity) {
    std::vector<std::unique_ptr<ProfileBranch>> branches;
    auto interior = std::make_unique<InteriorBranch>(model, quantity);
    if (!interior->ready()) return branches;
    branches.push_back(std::move(interior));
    if (boundaries.floor) branches.push_back(std::make_unique<SigmaHeldBranch>(model, quantity, FloorLevels()));
    if (boundaries.growth) branches.push_back(std::make_unique<SigmaHeldBranch>(model, quantity, GrowthLevels()));
    return branches;
}

}  // namespace quillon
