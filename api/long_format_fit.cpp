/*
 * Fits tables of long-format data and moves the places of their failures from table rows to input
 * lines. A table is first checked for refusal, then fitted, then its failures are translated; the
 * stream version runs the same path for several tables at once.
 */
#include "api/long_format_fit.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <limits>

#include "analysis/run/too_many_rows_error.h"
#include "api/ordered_jobs.h"

namespace quillon::api {

std::optional<Failure> RefusedTable(const LongFormatTable& table) {
    if (table.lineBeyondLimit > 0) {
        // The count is clamped before the cast, as a size_t beyond int's range would not survive
        // it.
        const int rows = static_cast<int>(std::min<std::size_t>(table.rowCount, std::numeric_limits<int>::max()));
        return Failure{RunErrorKind::TooManyRows, TooManyRowsError(rows).what(), table.lineBeyondLimit};
    }
    if (table.badCount) {
        const CsvFormatError& bad = *table.badCount;
        return Failure{RunErrorKind::InvalidTable, bad.what(), bad.line(), bad.column()};
    }
    return std::nullopt;
}

void ToInputPlaces(std::vector<Failure>& failures, const LongFormatTable& table, const CountColumns& columns) {
    for (Failure& failure : failures) {
        if (failure.line < 1 || failure.line > static_cast<int>(table.lines.size())) continue;
        failure.line = table.lines[failure.line - 1];
        if (failure.column >= 1 && failure.column <= kCountColumns) failure.column = columns[failure.column - 1];
    }
}

TableFit FitLongFormatTable(const LongFormatTable& table, const CountColumns& columns, const TableSettings& settings) {
    if (std::optional<Failure> refused = RefusedTable(table)) {
        TableFit fit;
        fit.failures.push_back(std::move(*refused));
        return fit;
    }
    TableFit fit = FitTable(table.rows, settings);
    ToInputPlaces(fit.failures, table, columns);
    return fit;
}

void FitLongFormatTables(const NextTable& next, const CountColumns& columns, const TableSettings& settings, int jobs,
                         const std::function<void(TableFit&)>& emit) {
    TableSettings each = settings;
    // With several tables in flight each runs its own fits in order, so threads are not
    // multiplied; one job keeps the caller's schedule.
    if (jobs > 1) each.schedule = FitSchedule::InOrder;
    RunInOrder<LongFormatTable, TableFit>(
        next, jobs, [&](LongFormatTable& table) { return FitLongFormatTable(table, columns, each); }, emit);
}

}  // namespace quillon::api
