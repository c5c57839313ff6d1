#pragma once
// Why a run ended early, in a form every front end can show or write out.

#include <string>

#include "toolkit/errors.h"

namespace quillon {

enum class RunErrorKind {
    InvalidTable,   // a bad cell or a row without trials; nothing was drawn, no fit ran
    TooManyRows,    // a fit's parameter vector cannot hold the table
    FloatingPoint,  // an invalid operation, division by zero or overflow
    Range,          // a value out of range, such as a plot position beyond 32 bits
    Numerical,      // the minimiser's decomposition failed, or another numerical stop
};

struct RunError {
    RunErrorKind kind = RunErrorKind::Numerical;
    std::string message;  // may hold several lines
    Sentence told;        // the message, for a front end that speaks another language
    int row = 0;          // data row from 1, 0 when the error is not tied to a row
    int column = 0;       // count column from 1, 0 when not tied to a cell
    bool alreadyShown = false;  // the user has been told through ShowMessage
};

// The run's description of an error raised while it ran.
RunError DescribeRunError(const QuillonError& error);

// A name for the kind, for machine-readable output: "invalid_table",
// "too_many_rows", "floating_point", "range", "numerical".
const char* RunErrorKindName(RunErrorKind kind);

}  // namespace quillon
