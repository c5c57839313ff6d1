#pragma once
// A study as one hierarchical model from a data frame: the participants'
// tables gathered and analysed in C++ with the interpreter's lock released,
// the analysis handed back as the columns of quillon-fit --hierarchical
// --csv's long-form table.

#include <pybind11/pybind11.h>

namespace quillon::python {

namespace py = pybind11;

// `participants`: a list of (name, [(condition, counts), ...]) as for
// CompareStudy, each with any of the study's conditions. Returns a dict:
// "records" (columns record, name, condition, quantity, at, value,
// standard_error, lower, upper), and "refused" (participant, message: the
// participants that cannot be used, with which nothing is fitted).
// Raises ValueError for a study that cannot be fitted and ArithmeticError
// for a search that fails.
py::dict HierarchicalStudy(const py::list& participants, int points, int jobs);

}  // namespace quillon::python
