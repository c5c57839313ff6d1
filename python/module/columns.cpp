/*
 * Turns the gathered columns into a Python dict, reals through ToArray and other types through
 * pybind11's casts; the caller must hold the interpreter's lock.
 */
#include "columns.h"

#include <pybind11/stl.h>

namespace quillon::python {

py::dict Columns::ToDict() const {
    py::dict dict;
    for (const auto& [name, values] : columns_) {
        if (const auto* reals = std::get_if<std::vector<Real>>(&values)) {
            dict[py::str(name)] = ToArray(*reals);
        } else {
            std::visit([&](const auto& list) { dict[py::str(name)] = py::cast(list); }, values);
        }
    }
    return dict;
}

}  // namespace quillon::python
