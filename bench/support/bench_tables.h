#pragma once
// Tables the benchmarks of the fits share.

#include <string>
#include <vector>

#include "analysis/run/table_reading.h"

namespace quillon {

inline CountTable CountTableOf(const std::vector<std::vector<int>>& rows) {
    CountTable table;
    for (const std::vector<int>& counts : rows) {
        CountRow row;
        for (int c = 0; c < kCountColumns; ++c) row[c] = std::to_string(counts[c]);
        table.push_back(row);
    }
    return table;
}

inline FitData DataOf(const std::vector<std::vector<int>>& rows) {
    FitData data;
    ReadCountTable(CountTableOf(rows), data);
    return data;
}

inline const std::vector<std::vector<int>> kOverflowTable = {
    {70, 167, 180, 106}, {47, 152, 133, 106}, {3, 258, 23, 131}, {48, 218, 71, 55}};

// Drawn from the binormal model with mu_s = 1.4, sigma_s = 1.3.
inline const std::vector<std::vector<int>> kEighteenRows = {
    {119, 13, 84, 4},  {139, 32, 131, 8}, {60, 18, 135, 8},  {128, 43, 94, 6},  {73, 23, 145, 8},  {101, 66, 78, 4},
    {70, 83, 113, 22}, {57, 52, 143, 29}, {86, 98, 157, 35}, {58, 126, 67, 26}, {49, 110, 48, 19}, {28, 130, 92, 39},
    {40, 135, 85, 54}, {24, 146, 63, 55}, {20, 112, 45, 32}, {14, 130, 53, 57}, {7, 110, 30, 43},  {4, 175, 50, 83}};

// Tables on which the minimiser once crept for minutes: mu_s runs off on the
// first and the third (which is also a rating table), the second has a
// maximum at the end of a long, nearly flat valley.
inline const std::vector<std::vector<std::vector<int>>> kOnceEndlessTables = {
    {{677, 92, 118, 0}, {30, 18, 381, 0}, {0, 17, 91, 4}, {0, 69, 66, 37}},
    {{5, 95, 40, 1466}, {240, 3357, 2323, 1294}, {0, 70, 75, 25}, {50, 50, 629, 0}, {0, 25, 3196, 2399},
     {0, 10, 99, 1515}},
    {{19, 2, 21, 0}, {0, 21, 18, 3}, {0, 21, 14, 7}, {0, 21, 14, 7}, {0, 21, 12, 9}},
};

// Tables whose account (the class of the fit, the point it ends on) once
// went wrong on one way or both: sigma_s growing (reported far below its
// supremum), every Noise trial YES (the unequal fit far below the equal
// one), a maximum at sigma_s 191 taken for criteria running off, and the
// rating fit once sent to sigma_s's floor.
inline const std::vector<std::vector<std::vector<int>>> kAccountTables = {
    {{4, 23, 134, 39}, {13, 33, 113, 34}, {7, 16, 131, 50}, {8, 13, 86, 33}, {21, 76, 541, 188}, {20, 72, 84, 31}},
    {{1, 0, 0, 2056}, {1, 0, 2048, 2056}},
    {{1, 0, 256, 0}, {256, 0, 256, 256}},
    {{64, 26, 41, 0}, {20, 5, 119, 0}, {90, 136, 210, 1}, {13, 39, 166, 0}, {84, 232, 249, 0}, {0, 85, 160, 73},
     {0, 55, 303, 134}},
    {{13, 4, 4, 0}, {0, 17, 4, 0}, {0, 17, 2, 2}},
};

}  // namespace quillon
