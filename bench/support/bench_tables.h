/*
 * Turns tables of integer counts into the FitData that the fits take. DataOf writes each count out
 * as text and hands the rows to ReadCountTable, so the benchmarks' tables go through the table
 * reader instead of filling FitData by hand.
 */
#pragma once
// Tables the benchmarks of the fits share.

#include <string>
#include <vector>

#include "analysis/run/table_reading.h"

namespace quillon {

inline FitData DataOf(const std::vector<std::vector<int>>& rows) {
    CountTable table;
    for (const std::vector<int>& counts : rows) {
        CountRow row;
        // The indexing is unchecked: each inner vector must hold at least kCountColumns counts.
        for (int c = 0; c < kCountColumns; ++c) row[c] = std::to_string(counts[c]);
        table.push_back(row);
    }
    FitData data;
    ReadCountTable(table, data);
    return data;
}

inline const std::vector<std::vector<int>> kOverflowTable = {
    {70, 167, 180, 106}, {47, 152, 133, 106}, {3, 258, 23, 131}, {48, 218, 71, 55}};

// Drawn from the binormal model with mu_s = 1.4, sigma_s = 1.3.
inline const std::vector<std::vector<int>> kEighteenRows = {
    {119, 13, 84, 4},  {139, 32, 131, 8}, {60, 18, 135, 8},  {128, 43, 94, 6},  {73, 23, 145, 8},  {101, 66, 78, 4},
    {70, 83, 113, 22}, {57, 52, 143, 29}, {86, 98, 157, 35}, {58, 126, 67, 26}, {49, 110, 48, 19}, {28, 130, 92, 39},
    {40, 135, 85, 54}, {24, 146, 63, 55}, {20, 112, 45, 32}, {14, 130, 53, 57}, {7, 110, 30, 43},  {4, 175, 50, 83}};

}  // namespace quillon
