#pragma once
// 95 % profile-likelihood intervals: every value g0 of a quantity with
//   2·(max log L - max over g = g0 of log L) <= kProfileDevianceBound,
// the inner maximum by the Newton polish, each end by a root search on the
// profile deviance. Unlike Wald intervals they stay inside the quantity's
// range and follow a skewed likelihood on each side.

#include <cstddef>
#include <map>
#include <optional>

#include "analysis/likelihood/profiled_objective.h"
#include "analysis/maximum/newton_polish.h"

namespace quillon {

// The 95 % quantile of the chi-square distribution with 1 degree of freedom
// (1.959963984540054², Wilks' theorem for one held quantity).
inline constexpr Real kProfileDevianceBound = 3.841458820694124L;

// Each end is found to this absolute accuracy in the quantity.
inline constexpr Real kProfileEndTolerance = 1e-7L;

// An end is empty (open) where the profile deviance stays within the bound
// as the quantity runs to the edge of its range (or off to infinity).
struct ProfileInterval {
    std::optional<Real> lower;
    std::optional<Real> upper;
};

// The profile at one value of the held quantity.
struct ProfilePoint {
    Real held = 0.0L;      // the value held (a sigma_s below its floor is held on it)
    Real deviance = 0.0L;  // 2·(inner minimum - overall minimum of the objective)
    Real slope = 0.0L;     // d deviance / d held
    RealVector x;          // the inner maximum, in the profiled objective's layout
    // How the inner maximum moves with the held value, d x / d held (the
    // natural parameters, sigma_s itself): -H⁻¹·(the Hessian's column of the
    // held coordinate) over the parameters the polish moves.
    RealVector tangent;

    // Where the inner maximum at g is predicted to lie: x moved along the
    // tangent, with the quantity held at g. The start of the next polish.
    RealVector startFor(const ProfiledObjective& objective, Real g) const;
};

// The inner maximum with the quantity held where start holds it, by the
// Newton polish from start (a point of the profiled layout) to within
// tolerance (an innerTolerance of PolishMaximum) and the quadratic model's
// last step from there; empty where the polish cannot reach it.
// maximumValue: the objective at the model's maximum.
std::optional<ProfilePoint> ProfileAt(const ProfiledObjective& objective, Real maximumValue, const RealVector& start,
                                      Real tolerance = kInnerMaximumTolerance);

// Whether `to`, an inner maximum found near `from`, lies on the same branch
// of the profile as `from`: the deviance between them changes as the slopes
// at both ends say (by the trapezoid rule). A polish that lands on another
// local inner maximum leaves a jump in the deviance that does not shrink
// with the distance between the two.
bool OnOneBranch(const ProfilePoint& from, const ProfilePoint& to);

// The inner maxima polished so far, by the exact start each was polished
// from. The continuations of one end retry the same starts (each one after
// a failure halves the way from the same inner maximum, as the one before
// it did), and a start polished once ends the same way again: the polish
// is a function of its start alone.
class PolishedStarts {
public:
    // The inner maximum from start (ProfileAt with its usual tolerance),
    // polished here only the first time.
    const std::optional<ProfilePoint>& At(const ProfiledObjective& objective, Real maximumValue,
                                          const RealVector& start);
    // How many starts have been polished.
    std::size_t Size() const { return found_.size(); }

private:
    struct Before {
        bool operator()(const RealVector& l, const RealVector& r) const;
    };
    std::map<RealVector, std::optional<ProfilePoint>, Before> found_;
    std::optional<ProfilePoint> unordered_;  // the last start with a NaN
};

// The inner maximum at g, reached from `from` (an inner maximum already
// found) by continuation: the quantity is held at values between, each
// inner maximum started from the one before, the step halved where the
// polish fails or leaves the branch (OnOneBranch) and doubled after one that
// succeeds. For where the polish fails from the tangent's prediction at g.
// Empty where even a small step fails, or once it has taken polishesLeft
// polishes (which it counts down, whether or not `polished` knows them
// already: the memo saves work, never changes the way).
std::optional<ProfilePoint> ContinueProfile(const ProfiledObjective& objective, Real maximumValue,
                                            const ProfilePoint& from, Real g, int& polishesLeft,
                                            PolishedStarts* polished = nullptr);

// The interval of the quantity `target` of a model polished to its maximum
// `fit`; se (where known) sets the first trial step. Where the inner maximum
// fails from the predicted start, ContinueProfile reaches it from the
// nearest one found. Empty where an end cannot be found even so.
std::optional<ProfileInterval> FindProfileInterval(const BinormalObjective& model, const PolishResult& fit,
                                                   ProfileTarget target, std::optional<Real> se);

}  // namespace quillon
