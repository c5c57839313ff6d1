#pragma once
// A study from a data frame: each participant's conditions compared by
// joint fits in C++ threads with the interpreter's lock released, and the
// group summarised; every result handed back as the columns of a frame.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quillon::python {

namespace py = pybind11;

// `participants`: a list of (name, [(condition, counts), ...]) in the order
// met, each condition's counts a flat list of texts (4 per row). The
// conditions rule of quillon-fit --compare applies (the first participant
// with two or more sets them and their order). Returns a dict of column
// dicts: "fits", "estimates", "account", "differences", "tests",
// "failures", and with `summary` "quantities", "pairs", "rejections",
// "failed"; each row names its participant by its index in `participants`
// (column "participant"), the summary's by name.
py::dict CompareStudy(const py::list& participants, const std::string& model, const std::string& way,
                      const std::optional<std::uint64_t>& seed, int jobs, bool summary);

}  // namespace quillon::python
