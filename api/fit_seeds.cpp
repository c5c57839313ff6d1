/*
 * Derives a fit's seed by mixing the base, or the clock without one, with the fit's place.
 */
#include "api/fit_seeds.h"

#include "minimiser/minimize_no_diff.h"

namespace quillon::api {
namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated seeds.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t FitSeed(const std::optional<std::uint64_t>& base, BinormalVariant variant) {
    const std::uint64_t place = variant == BinormalVariant::Equal ? 0 : 1;
    // The base is mixed before place is added; with a plain sum, base 5 unequal (5 + 1) and base 6
    // equal (6 + 0) would share a seed.
    return Mix(Mix(base ? *base : ClockSeed()) + place);
}

}  // namespace quillon::api
