/*
 * Turns an error raised during a run into a plain record for the front ends. The error's dynamic
 * type decides its kind, and the message is carried over both as text and as a translatable
 * sentence.
 */
#include "analysis/run/run_error.h"

#include "analysis/run/invalid_table_error.h"
#include "analysis/run/too_many_rows_error.h"
#include "model/action_aborted.h"

namespace quillon {
namespace {

RunErrorKind KindOf(const QuillonError& error) {
    // The first match wins, so a type derived from another one tested here has to come before it.
    if (dynamic_cast<const InvalidTableError*>(&error)) return RunErrorKind::InvalidTable;
    if (dynamic_cast<const TooManyRowsError*>(&error)) return RunErrorKind::TooManyRows;
    if (dynamic_cast<const FloatingPointError*>(&error)) return RunErrorKind::FloatingPoint;
    if (dynamic_cast<const RangeError*>(&error)) return RunErrorKind::Range;
    return RunErrorKind::Numerical;
}

}  // namespace

RunError DescribeRunError(const QuillonError& error) {
    RunError described;
    described.kind = KindOf(error);
    described.message = error.what();
    described.told = error.told();
    // Other errors leave row and column at 0, which means not tied to a cell.
    if (const auto* invalid = dynamic_cast<const InvalidTableError*>(&error)) {
        described.row = invalid->row();
        described.column = invalid->column();
    }
    described.alreadyShown = dynamic_cast<const ActionAborted*>(&error) != nullptr;
    return described;
}

const char* RunErrorKindName(RunErrorKind kind) {
    switch (kind) {
        case RunErrorKind::InvalidTable: return "invalid_table";
        case RunErrorKind::TooManyRows: return "too_many_rows";
        case RunErrorKind::FloatingPoint: return "floating_point";
        case RunErrorKind::Range: return "range";
        case RunErrorKind::Numerical: return "numerical";
    }
    // Reached for a value outside the enumerators. Without a default case a compiler can warn when
    // a new kind has no name.
    return "numerical";
}

}  // namespace quillon
