#pragma once
// A binormal model with one of its quantities held fixed, for the profile
// likelihood: the maximum over everything else at each value of the held
// quantity. The held coordinate is reported as unbounded, so the Newton
// polish keeps it where it is and finds the maximum over the rest.
//
// The vector is the model's, except for a and d_a of a free sigma_s: there
// x[1] holds the quantity itself in place of mu_s (mu_s = a·sigma_s, or
// d_a·√((1 + sigma_s²)/2)), so that holding it is holding one coordinate.
// Derivatives are in the natural parameters with that one coordinate
// replaced; the held coordinate's component of the gradient at the inner
// maximum is the slope of the profile (the other components vanish there).

#include <optional>
#include <vector>

#include "analysis/likelihood/binormal_objective.h"

namespace quillon {

enum class ProfiledQuantity { MuS, SigmaS, A, DA, Criterion };

struct ProfileTarget {
    ProfiledQuantity quantity = ProfiledQuantity::MuS;
    int criterion = 0;  // i of lambda_i, for Criterion
};

class ProfiledObjective final : public BinormalObjective {
public:
    // The model must outlive this objective.
    ProfiledObjective(const BinormalObjective& model, ProfileTarget target);

    int parameterCount() const override { return model_.parameterCount(); }
    bool sigmaFree() const override { return model_.sigmaFree(); }
    int criterionCount() const override { return model_.criterionCount(); }
    int independentRates() const override { return model_.independentRates(); }
    Real value(const RealVector& x) const override { return model_.value(toModel(x)); }
    std::optional<Expansion> expand(const RealVector& x) const override;
    std::vector<CellGroup> cellGroups(const RealVector& x) const override { return model_.cellGroups(toModel(x)); }
    // The model's, and the held coordinate.
    std::vector<int> unboundedParameters() const override { return unbounded_; }

    // Where the held quantity sits in the vector.
    int heldIndex() const;
    // The held quantity's value at x.
    Real held(const RealVector& x) const;
    // x with the held quantity moved to g (a sigma_s not below its floor).
    RealVector holding(const RealVector& x, Real g) const;

    // The model's vector for x of this layout, and back.
    RealVector toModel(const RealVector& x) const;
    RealVector fromModel(const RealVector& modelX) const;

    // Whether x[1] holds a or d_a in place of mu_s (else the layout is the model's).
    bool reparametrised() const;

private:
    // mu_s for the held g and sigma_s, with its first and second derivatives.
    struct Location {
        Real mu, byHeld, bySigma, byHeldSigma, bySigmaSigma;
    };
    Location locationAt(Real g, Real sigma) const;

    const BinormalObjective& model_;
    ProfileTarget target_;
    std::vector<int> unbounded_;
};

}  // namespace quillon
