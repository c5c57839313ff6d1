#pragma once
// A table of counts from Python: the texts of its cells, four per row, as
// the core reads them (its own refusals name the row and column).

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "model/count_row.h"

namespace quillon::python {

inline CountTable TableOf(const std::vector<std::string>& texts) {
    if (texts.size() % kCountColumns != 0) throw pybind11::value_error("counts must have 4 columns");
    CountTable table(texts.size() / kCountColumns);
    for (std::size_t k = 0; k < texts.size(); ++k) table[k / kCountColumns][k % kCountColumns] = texts[k];
    return table;
}

}  // namespace quillon::python
