#pragma once
// Where the likelihood of a rating table goes at the edge of the parameter
// space, from the counts alone. The Noise trials pin every criterion, so as
// sigma_s grows the Signal trials can only pile into the two end
// categories, and as it falls to its floor only into one category or two
// neighbours split by the criterion between them: where the Signal counts
// lie just so, that edge fits every category exactly (the saturated model),
// which no point inside reaches.

#include <optional>

#include "analysis/rating/rating_table.h"
#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon {

// The objective's infimum as sigma_s grows: the saturated model's, where
// every Signal trial lies in the two end categories (both used); empty
// otherwise.
std::optional<Real> RatingSigmaGrowthInfimum(const RatingTable& table);

// Where the search for the best unequal-variance point with sigma_s on its
// floor starts, where the Signal trials lie in one inner category or in two
// neighbours: each criterion at its Noise share's deviate, mu_s between the
// criteria of the one category, or just off the criterion that splits the
// two by the Signal share's deviate; empty otherwise.
std::optional<RealVector> RatingFloorStart(const RatingTable& table);

}  // namespace quillon
