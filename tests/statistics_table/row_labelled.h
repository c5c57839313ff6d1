#pragma once
// A statistics table's row found by its label, so a test reads the row it
// means whatever the rows' order.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "analysis/statistics_table/statistics_table.h"

namespace quillon::testing {

inline const StatisticsRow& RowLabelled(const StatisticsTable& table, const std::string& label) {
    const auto row =
        std::find_if(table.rows.begin(), table.rows.end(), [&](const StatisticsRow& r) { return r.label == label; });
    if (row == table.rows.end()) throw std::out_of_range("no row " + label);
    return *row;
}

}  // namespace quillon::testing
