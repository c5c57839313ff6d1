#pragma once
// A table's results as the Python layer reads them: a dict of plain
// values, the lines of its fits as one numpy.longdouble matrix in the
// columns of quillon-fit --csv.

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

#include "api/analyses.h"
#include "api/failure.h"
#include "api/model_lines.h"
#include "api/table_fit.h"

namespace quillon::python {

namespace py = pybind11;

// The names of a line's numbers: the --csv columns from "polished" to the
// last estimate's.
const std::vector<std::string>& LineNumberColumns();

// The numbers of `line`, one per LineNumberColumns(), appended to `out`:
// an empty cell NaN, an open end of a profile interval -inf (lower) or
// +inf (upper), true 1 and false 0.
void AppendLineNumbers(const api::ModelLine& line, std::vector<Real>& out);

// Each failure as a dict: kind (FailureKindName), message, line, column,
// numerical.
py::list FailuresOf(const std::vector<api::Failure>& failures);

// Everything of `fit` the result objects show (see quillon/_table.py): the
// lines of the conditions analysis (which runs whatever the model) and of
// the rating analysis where it ran.
py::dict TableResultOf(const api::TableFit& fit);

}  // namespace quillon::python
