// quillon._quillon: the compiled half of the Python package, over the one
// entry to the core that quillon-fit calls too. Every fit runs with the
// interpreter's lock released; the pure-Python layer (quillon/) shapes the
// results.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/table_fit.h"
#include "count_table.h"
#include "group_fits.h"
#include "hierarchy_fits.h"
#include "settings.h"
#include "study_fits.h"
#include "table_result.h"
#include "toolkit/version.h"

namespace py = pybind11;
using namespace quillon;
using namespace quillon::python;

namespace {

// Settings and table are made before the lock is released, so a list whose length is no multiple
// of 4 raises ValueError before a fit starts.
py::dict FitCounts(const std::vector<std::string>& counts, const std::string& model, const std::string& way,
                   const std::optional<std::uint64_t>& seed) {
    const api::TableSettings settings = TableSettingsOf(model, way, seed);
    const CountTable table = TableOf(counts);
    // Declared outside the block so that the result outlives it: the fit fills it unlocked, and
    // TableResultOf builds the Python dict after the lock is back.
    api::TableFit fit;
    {
        py::gil_scoped_release unlocked;
        fit = api::FitTable(table, settings);
    }
    return TableResultOf(fit);
}

// Goes the way of FitCounts, except that the core gets the path instead of a table, so reading the
// file also happens without the lock.
py::dict FitFile(const std::string& path, const std::string& model, const std::string& way,
                 const std::optional<std::uint64_t>& seed) {
    const api::TableSettings settings = TableSettingsOf(model, way, seed);
    api::TableFit fit;
    {
        py::gil_scoped_release unlocked;
        fit = api::FitCountFile(path, settings);
    }
    return TableResultOf(fit);
}

}  // namespace

// The name here must match the file name of the built extension, since Python's import looks for
// an init function of that name.
PYBIND11_MODULE(_quillon, m) {
    m.doc() = "The compiled core of quillon; use the functions of the quillon package.";
    m.attr("__version__") = kQuillonVersion;
    // The names of the columns of the "numbers" matrix from fit_groups, whose width comes from the
    // same list.
    m.attr("LINE_NUMBER_COLUMNS") = py::cast(LineNumberColumns());
    // No argument here has a default, so Python must pass each one, None for no seed included.
    m.def("fit_counts", &FitCounts, py::arg("counts"), py::arg("model"), py::arg("way"), py::arg("seed"),
          "One table (a flat list of count texts, 4 per row) fitted; a dict of its results.");
    m.def("fit_file", &FitFile, py::arg("path"), py::arg("model"), py::arg("way"), py::arg("seed"),
          "The count file at path read and fitted; a dict of its results.");
    m.def(
        "fit_groups",
        [](py::object counts, py::object starts, py::object lines, std::array<int, 4> countColumns, std::string model,
           std::string way, std::optional<std::uint64_t> seed, int jobs, bool longDouble, py::object progress) {
            // Fills GroupFitRequest by position, so this order must follow the struct's fields.
            // Swapping two neighbours of one type, such as model and way, would still compile. The
            // struct's own defaults play no part on this path, and `count_columns` must have
            // exactly four items to convert.
            return FitGroups({counts, starts, lines, countColumns, model, way, seed, jobs, longDouble, progress});
        },
        py::arg("counts"), py::arg("starts"), py::arg("lines"), py::arg("count_columns"), py::arg("model"),
        py::arg("way"), py::arg("seed"), py::arg("jobs"), py::arg("long_double"), py::arg("progress"),
        "Groups of rows fitted in C++ threads; the lines of their fits as columns.");
    // Bound directly, so the names given here must stand in the order of the function's
    // parameters; pybind11 checks their number, not their meaning.
    m.def("compare", &CompareStudy, py::arg("participants"), py::arg("model"), py::arg("way"), py::arg("seed"),
          py::arg("jobs"), py::arg("summary"),
          "Participants' conditions compared by joint fits, and the group summarised; columns of frames.");
    // The returned dict has "refused" beside "records"; a caller should look there first, since a
    // refused participant leaves the records empty without raising.
    m.def("hierarchical", &HierarchicalStudy, py::arg("participants"), py::arg("points"), py::arg("jobs"),
          "The study as one hierarchical model; the long-form records of its analysis as columns.");
}
