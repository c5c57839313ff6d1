#pragma once
// The reals of the core as numpy.longdouble, all 64 bits of the significand
// kept; the Python layer rounds them to double unless asked not to.

#include <pybind11/numpy.h>

#include <cstddef>
#include <vector>

#include "toolkit/real.h"

namespace quillon::python {

namespace py = pybind11;

using RealArray = py::array_t<Real>;

inline RealArray ToArray(const std::vector<Real>& values) {
    RealArray array(static_cast<py::ssize_t>(values.size()));
    Real* out = array.mutable_data();
    for (std::size_t k = 0; k < values.size(); ++k) out[k] = values[k];
    return array;
}

// `values` (row after row of `columns`) as a rows × columns array.
inline RealArray ToMatrix(const std::vector<Real>& values, std::size_t columns) {
    const std::size_t rows = columns == 0 ? 0 : values.size() / columns;
    RealArray array({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
    Real* out = array.mutable_data();
    for (std::size_t k = 0; k < values.size(); ++k) out[k] = values[k];
    return array;
}

}  // namespace quillon::python
