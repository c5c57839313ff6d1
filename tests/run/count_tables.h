#pragma once
// Count tables for the run's tests.

#include <array>
#include <string>
#include <vector>

#include "model/count_row.h"

namespace quillon::testing {

inline CountTable TableOf(const std::vector<std::array<int, kCountColumns>>& rows) {
    CountTable table;
    for (const auto& counts : rows) {
        CountRow row;
        for (int c = 0; c < kCountColumns; ++c) row[c] = std::to_string(counts[c]);
        table.push_back(row);
    }
    return table;
}

// `rows` rows of a rating experiment, the criteria getting stricter downwards.
inline CountTable RatingTable(int rows) {
    std::vector<std::array<int, kCountColumns>> counts;
    for (int i = 0; i < rows; ++i) counts.push_back({60 - 3 * i, 10 + 3 * i, 80 - 2 * i, 5 + 2 * i});
    return TableOf(counts);
}

}  // namespace quillon::testing
