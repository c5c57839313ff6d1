#pragma once
// One data row of the count table, as the user typed or loaded it: the cell
// texts of the four response counts, read as integers only when a run starts.

#include <array>
#include <string>
#include <vector>

namespace quillon {

// Column order of the table and of the count file.
enum CountColumn { kYesNoise = 0, kNoNoise = 1, kYesSignal = 2, kNoSignal = 3 };

inline constexpr int kCountColumns = 4;

using CountRow = std::array<std::string, kCountColumns>;
using CountTable = std::vector<CountRow>;

}  // namespace quillon
