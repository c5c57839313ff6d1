#pragma once
// Where the likelihood of a rating table goes at the edge of the parameter
// space, from the counts alone. In normal-deviate coordinates the criteria
// are points (Zf, Zh) on one line; at infinity the line either leaves the
// square (mu_s runs off: the Signal trials leave every category on one side
// of a criterion, the Noise trials every category on the other) or turns
// flat (sigma_s grows: every criterion at a finite place takes one common
// Signal rate, so the Signal trials leave the categories between them, and
// the criteria outside them run off with the Noise trials' end categories
// empty). On either edge every category left is free, so where the counts
// fit an edge its supremum is the saturated model's, which no point inside
// reaches where a category is empty; where they fit neither, the likelihood
// falls at infinity and has a maximum. As sigma_s falls to its floor the
// Signal trials can only pile into one category or two neighbours split by
// the criterion between them.

#include <optional>

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/rating/rating_table.h"
#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon {

// Whether mu_s running off fits every category exactly: every Noise trial
// lies at or below the lowest category with Signal trials, or at or above
// the highest.
bool RatingSeparated(const RatingTable& table);

// A point of the objective's model on the way to the saturated likelihood
// as mu_s runs off, for a separated table: sigma_s = 1, mu_s at
// ±2·kRunawayDeviate, the criteria on the Noise trials' side at their
// shares' deviates, those on the Signal trials' side at theirs from mu_s, a
// criterion between the two halfway. Its objective lies above the
// saturated one by far less than 1e-6 relative.
RealVector RatingSeparationPoint(const RatingTable& table, const BinormalObjective& objective);

// The saturated model's objective (minus the log-likelihood without
// coefficients), which no model does better than.
Real RatingSaturatedObjective(const RatingTable& table);

// The objective's infimum as sigma_s grows: the saturated model's, where
// the categories strictly between the lowest and the highest with Noise
// trials hold no Signal trials; empty otherwise.
std::optional<Real> RatingSigmaGrowthInfimum(const RatingTable& table);

// A point of the unequal-variance model on the way to that infimum, for a
// table that has one and is not separated (RatingSeparated; the Noise
// trials may lie in one inner category): sigma_s = kGrowthPathSigma,
// mu_s where the criteria between the Noise trials' end categories take the
// Signal share below them, those criteria at their Noise shares' deviates,
// the ones outside at their Signal shares' deviates on the flat line (at
// least kRunawayDeviate out, where no Noise trial is left).
RealVector RatingSigmaGrowthPoint(const RatingTable& table);

// Where the search for the best unequal-variance point with sigma_s on its
// floor starts, where the Signal trials lie in one inner category or in two
// neighbours: each criterion at its Noise share's deviate, mu_s between the
// criteria of the one category, or just off the criterion that splits the
// two by the Signal share's deviate; empty otherwise.
std::optional<RealVector> RatingFloorStart(const RatingTable& table);

}  // namespace quillon
