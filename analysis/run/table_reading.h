#pragma once
// The first step of a run: the count table read into the run's FitData,
// with the normal deviates of every row's false-alarm and hit rate.

#include <vector>

#include "analysis/run/invalid_table_error.h"
#include "model/count_row.h"
#include "model/fit_data.h"

namespace quillon {

// Sizes `data` to the table (NData rows, arrays of NData + 1), reads every
// cell with StrToInt row by row, and fills Zf and Zh. Returns, indexed like
// FitData's arrays (element 0 unused), whether a row's plotted point was moved
// by the 1/(2n) correction. Raises InvalidTableError at the first cell that is
// no whole number or is negative, or the first row without Noise or without
// Signal trials.
std::vector<bool> ReadCountTable(const CountTable& table, FitData& data);

// Every fault ReadCountTable would stop at, in table order: each cell that is
// no whole number or is negative, and each row without Noise or without
// Signal trials (at the first cell of that pair). Empty for a readable table.
std::vector<InvalidTableError> FindInvalidCells(const CountTable& table);

}  // namespace quillon
