#pragma once
// The long-format path: the tables of a data frame (its rows of counts cut
// into groups) fitted in C++ threads with the interpreter's lock released,
// the lines of their fits handed back as columns.

#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quillon::python {

namespace py = pybind11;

struct GroupFitRequest {
    // The counts of every row, rows × 4: an int64 array, or a flat list of
    // their texts (4 per row) for counts that are no integers.
    py::object counts;
    // Group k is rows starts[k] .. starts[k + 1] - 1; len(starts) is groups + 1.
    py::object starts;
    // The place of each row (an int64 array) and of each count column in
    // the caller's frame, from 1, for the failures.
    py::object lines;
    std::array<int, 4> countColumns = {1, 2, 3, 4};
    std::string model = "conditions";
    std::string way = "direct";
    std::optional<std::uint64_t> seed;
    int jobs = 1;
    bool longDouble = false;  // the numbers as numpy.longdouble, else rounded to double
    py::object progress;      // called as progress(done, total) now and then; None: not
};

// Fits every group. Returns a dict: "table" (the group of each line),
// "analyses", "models", "kinds", "notes" (per line), "numbers" (lines ×
// the --csv numeric columns), "failures" (each with its "table").
py::dict FitGroups(const GroupFitRequest& request);

}  // namespace quillon::python
