#pragma once
// The tables of long-format data (one row of counts per line, grouping
// columns naming each table) through the analysis, one at a time or as a
// stream fitted several at a time; every failure names the input's line and
// column.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "api/failure.h"
#include "api/table_fit.h"
#include "countfile/long_format_reader.h"

namespace quillon::api {

// The input column (from 1) of each count column.
using CountColumns = std::array<int, kCountColumns>;

// Why a long-format table is not fitted: more rows than a fit takes, or a
// count that is no whole number; nothing for a table to fit.
std::optional<Failure> RefusedTable(const LongFormatTable& table);

// The places of failures of a fit of the table's rows (table row, count
// column) made the input's (line, column).
void ToInputPlaces(std::vector<Failure>& failures, const LongFormatTable& table, const CountColumns& columns);

// The table refused, or fitted with its failures at the input's places.
TableFit FitLongFormatTable(const LongFormatTable& table, const CountColumns& columns, const TableSettings& settings);

// The next table of a stream, or nothing after the last.
using NextTable = std::function<std::optional<LongFormatTable>()>;

// Fits the tables `next` gives up to `jobs` at a time (each table's two
// fits in order, as many tables keep the cores busy), taking them only as
// room frees up and handing each result to `emit` in the order of the
// tables; `next` and `emit` run on the calling thread.
void FitLongFormatTables(const NextTable& next, const CountColumns& columns, const TableSettings& settings, int jobs,
                         const std::function<void(TableFit&)>& emit);

}  // namespace quillon::api
