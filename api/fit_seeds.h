#pragma once
// The seed of each fit's restart shake. Given a base (quillon-fit's --seed,
// Python's and R's seed=) the seed depends only on it and the fit's place in
// its table's run (first the equal-, then the unequal-variance fit), so a
// seeded run gives the same whatever the threads do, and a table gives the
// same result wherever it stands in a stream. Without a base the clock gives
// it.

#include <cstdint>
#include <optional>

#include "model/binormal_variant.h"

namespace quillon::api {

std::uint64_t FitSeed(const std::optional<std::uint64_t>& base, BinormalVariant variant);

}  // namespace quillon::api
