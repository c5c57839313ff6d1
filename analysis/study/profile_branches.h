#pragma once
// The branches of one table's profile deviance in a quantity of a
// difference (mu_s, d_a or Az). With the quantity held, the inner maximum
// may lie inside the parameter space, with sigma_s on its floor, or off
// where sigma_s grows without bound; each is a smooth curve of its own, and
// the profile is their lower envelope. A difference's profile is searched
// on every pair of branches (the minimum of the sums over the split is the
// minimum over the pairs of each pair's minimum), so that no search has to
// cross a kink where two branches meet.

#include <memory>
#include <optional>
#include <vector>

#include "analysis/likelihood/profiled_objective.h"
#include "analysis/study/condition_fit.h"
#include "analysis/study/study_comparison.h"

namespace quillon {

// The deviance and its slope at one value of a quantity; an infinite
// deviance outside the quantity's range.
struct CurvePoint {
    Real deviance = 0.0L;
    Real slope = 0.0L;
};

class ProfileBranch {
public:
    virtual ~ProfileBranch() = default;
    // The branch at the quantity's value q; empty where its inner maximum
    // cannot be reached.
    std::optional<CurvePoint> At(Real q);

protected:
    ProfileBranch(const ConditionFit::Model& model, DifferenceQuantity quantity);
    // The branch at the held value g of the profiled objective's quantity
    // (mu_s or d_a), its slope in g.
    virtual std::optional<CurvePoint> AtHeld(Real g) = 0;
    // Counts one polish down; false once the branch has used up its share.
    bool TakePolish();

    ProfiledObjective objective_;
    Real maximumValue_;  // the objective at the model's maximum
    int polishesLeft_;   // TakePolish's, and the continuations'

private:
    bool az_;
};

// Which boundaries of a table's profile can reach within the deviance
// bound: those whose best point, over every value of the quantity, lies
// within it (beyond it there, the branch is beyond it everywhere). The same
// for every quantity, so found once per table.
struct ProfileBoundaries {
    bool floor = false;   // sigma_s on its floor
    bool growth = false;  // sigma_s growing without bound
};
ProfileBoundaries BoundariesWithinBound(const ConditionFit::Model& model);

// The branches of the table's profile that can reach within the bound: the
// interior one always, and the boundaries that do where the model's sigma_s
// is free. Empty where the interior branch has no point at the model's
// maximum.
std::vector<std::unique_ptr<ProfileBranch>> ProfileBranches(const ConditionFit::Model& model,
                                                            const ProfileBoundaries& boundaries,
                                                            DifferenceQuantity quantity);

}  // namespace quillon
