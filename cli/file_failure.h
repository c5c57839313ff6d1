#pragma once
// Why a count file produced no complete result. The kind stays a kind until
// an output writes it: the JSON output names it, the exit status weighs it,
// the text output shows the message alone.

#include <string>
#include <variant>

#include "analysis/run/run_error.h"

namespace quillon::cli {

// The steps of quillon-fit's own around the analysis run.
enum class FileStep {
    Read,     // reading the count file
    Picture,  // starting or writing a picture
    Group,    // --compare: a participant's conditions that cannot be compared
};

// The step that failed, or the kind of the analysis run's error.
using FailureKind = std::variant<FileStep, RunErrorKind>;

struct FileFailure {
    FailureKind kind;
    std::string message;        // may hold several lines
    int line = 0;               // line of the count file (= table row), 0 when unknown
    int column = 0;             // count column from 1, 0 when unknown
    bool alreadyShown = false;  // the message already went to the user through ShowMessage
};

// The kind's name in machine-readable output: "read", "plot", "group", or the run
// error's RunErrorKindName.
const char* FailureKindName(const FailureKind& kind);

// Whether the kind is a fit's numerical failure (a floating-point fault, a
// value out of range, a failed decomposition) rather than bad input.
bool IsNumericalFailure(const FailureKind& kind);

}  // namespace quillon::cli
