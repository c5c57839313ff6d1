#pragma once
// The seed of each fit's restart shake. With --seed the seed depends only on
// the given number and the fit's place in its file's run (first the equal-,
// then the unequal-variance fit), so a seeded run prints the same whatever
// the threads do, and a file gives the same result wherever it stands in the
// argument list. Without --seed the clock gives the base.

#include <cstdint>
#include <optional>

#include "model/binormal_variant.h"

namespace quillon::cli {

std::uint64_t FitSeed(const std::optional<std::uint64_t>& base, BinormalVariant variant);

}  // namespace quillon::cli
