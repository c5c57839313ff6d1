#pragma once
// Count tables drawn at random from a seed, with the shapes that strain an
// analysis: zero cells, rates of 0 and 1, huge and tiny totals, now and then
// a row without Noise or Signal trials.

#include <cstdint>
#include <string>

#include "model/count_row.h"

namespace quillon {

// Every table analysed in the robustness tests has 1 to this many rows: the
// most both fits take.
inline constexpr int kMaxRandomRows = 18;
// Counts run from 0 to this.
inline constexpr int kMaxRandomCount = 1000000;

// The same seed gives the same table on every platform.
CountTable RandomTable(std::uint64_t seed);

// The table as count-file lines, for failure messages.
std::string TableText(const CountTable& table);

}  // namespace quillon
