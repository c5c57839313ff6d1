/*
 * Runs one hierarchical analysis over a study and returns it as columns. The participants are
 * converted to C++ values first, then gathered and analysed without the interpreter's lock, the
 * rows going into Columns, which are plain C++ until ToDict. Failures of the analysis are kept as
 * text and raised once the lock is back.
 */
#include "hierarchy_fits.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/hierarchy/hierarchy_error.h"
#include "api/hierarchy_fit.h"
#include "columns.h"
#include "count_table.h"
#include "toolkit/errors.h"

namespace quillon::python {
namespace {

using ConditionCounts = std::pair<std::string, std::vector<std::string>>;
using ParticipantCounts = std::pair<std::string, std::vector<ConditionCounts>>;

}  // namespace

py::dict HierarchicalStudy(const py::list& participants, int points, int jobs) {
    const std::vector<ParticipantCounts> given = participants.cast<std::vector<ParticipantCounts>>();
    Columns records, refused;
    std::optional<std::string> fault;
    bool numerical = false;
    bool anyRefused = false;
    {
        py::gil_scoped_release unlocked;
        api::HierarchyGathering gathering;
        for (const auto& [name, conditions] : given) {
            std::vector<StudyTable> tables;
            // A value_error from TableOf is a C++ exception; leaving the block takes the lock
            // again before pybind11 turns it into Python's ValueError.
            for (const auto& [condition, counts] : conditions) tables.push_back({condition, TableOf(counts)});
            // The loop goes on after a refusal, so one call reports each participant that cannot
            // be used.
            if (std::optional<std::string> why = gathering.Add(name, tables)) {
                refused.Set("participant", name);
                refused.Set("message", *why);
                anyRefused = true;
            }
        }
        // A single refusal skips the analysis, and "records" is then an empty dict.
        if (!anyRefused) {
            try {
                const HierarchyAnalysis analysis =
                    api::AnalyseGatheredHierarchy(gathering, {.points = points, .jobs = jobs});
                for (const api::HierarchyRecord& r : api::HierarchyRecords(analysis)) {
                    records.Set("record", r.record);
                    records.Set("name", r.name);
                    records.Set("condition", r.condition);
                    records.Set("quantity", r.quantity);
                    records.Set("at", r.at);
                    records.Set("value", r.value);
                    records.Set("standard_error", r.standardError);
                    records.Set("lower", r.lower);
                    records.Set("upper", r.upper);
                }
            } catch (const HierarchyError& error) {
                // Only noted here, because setting a Python error needs the lock.
                fault = error.what();
            } catch (const QuillonError& error) {
                fault = "the search failed: " + std::string(error.what());
                numerical = true;
            }
        }
    }
    if (fault && numerical) {
        // Sets Python's error indicator by hand; error_already_set then picks up that pending
        // error and carries it through C++ to the caller.
        PyErr_SetString(PyExc_ArithmeticError, fault->c_str());
        throw py::error_already_set();
    }
    if (fault) throw py::value_error(*fault);
    py::dict result;
    result["records"] = records.ToDict();
    result["refused"] = refused.ToDict();
    return result;
}

}  // namespace quillon::python
