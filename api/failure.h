#pragma once
// Why a table produced no complete result. The kind stays a kind until a
// front end writes it: the command line's JSON names it, its exit status
// weighs it, its text shows the message alone; Python and R raise or return
// it.

#include <string>
#include <variant>

#include "analysis/run/run_error.h"

namespace quillon::api {

// The steps around the analysis run that a front end may fail in.
enum class FailureStep {
    Read,     // reading a count file or long-format data
    Picture,  // starting or writing a picture (the front end's own)
    Group,    // a participant's conditions that cannot be compared
};

// The step that failed, or the kind of the analysis run's error.
using FailureKind = std::variant<FailureStep, RunErrorKind>;

struct Failure {
    FailureKind kind;
    std::string message;        // may hold several lines
    int line = 0;               // line of the input (a count file's line is its table row), 0 when unknown
    int column = 0;             // column of the input from 1 (a count file's count column), 0 when unknown
    bool alreadyShown = false;  // the message already went to the user through ShowMessage
};

// The kind's name in machine-readable output: "read", "plot", "group", or the run
// error's RunErrorKindName.
const char* FailureKindName(const FailureKind& kind);

// Whether the kind is a fit's numerical failure (a floating-point fault, a
// value out of range, a failed decomposition) rather than bad input.
bool IsNumericalFailure(const FailureKind& kind);

}  // namespace quillon::api
