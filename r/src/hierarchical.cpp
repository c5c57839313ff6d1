// qhierarchical()'s way into the core: the participants' tables (R has
// gathered them, each participant's conditions in the order met) gathered
// by api::HierarchyGathering, analysed as one hierarchical model, and the
// analysis's long-form records (api::HierarchyRecords) as a data frame,
// the lines of quillon-fit --hierarchical --csv.

#include <cpp11.hpp>
#include <cpp11/declarations.hpp>

#include <optional>
#include <string>
#include <vector>

#include "analysis/hierarchy/hierarchy_error.h"
#include "api/hierarchy_fit.h"
#include "frame_builder.h"
#include "participant_tables.h"
#include "toolkit/errors.h"

namespace quillon::r {
namespace {

using namespace cpp11::literals;

SEXP Text(const std::optional<std::string>& text) {
    return text ? static_cast<SEXP>(cpp11::writable::strings({*text})) : R_NilValue;
}

}  // namespace
}  // namespace quillon::r

// Returns list(records, refused, error, numerical): the records' frame, or
// the first participant that cannot be used ("participant NAME: why"), or
// why the study cannot be fitted, numerical where its search failed.
extern "C" SEXP quillon_hierarchical(SEXP columns, SEXP conditionCounts, SEXP tableRows, SEXP conditionNames,
                                     SEXP participantNames, SEXP points, SEXP jobs) {
    BEGIN_CPP11
    using namespace quillon;
    using namespace cpp11::literals;
    const std::vector<std::vector<StudyTable>> participants =
        r::ParticipantsOf(columns, conditionCounts, tableRows, conditionNames);
    const cpp11::strings names(participantNames);
    api::HierarchyGathering gathering;
    std::optional<std::string> refused, error;
    bool numerical = false;
    for (std::size_t p = 0; p < participants.size() && !refused; ++p) {
        const std::string name(names[static_cast<R_xlen_t>(p)]);
        if (std::optional<std::string> why = gathering.Add(name, participants[p])) {
            refused = "participant " + name + ": " + *why;
        }
    }
    r::FrameBuilder records;
    if (!refused) {
        try {
            const HierarchyAnalysis analysis = api::AnalyseGatheredHierarchy(
                gathering, {.points = cpp11::as_cpp<int>(points), .jobs = cpp11::as_cpp<int>(jobs)});
            for (const api::HierarchyRecord& r : api::HierarchyRecords(analysis)) {
                records.Text("record", r.record).Text("name", r.name).Text("condition", r.condition)
                    .Text("quantity", r.quantity).Number("at", r.at).Number("value", r.value)
                    .Number("standard_error", r.standardError).Number("lower", r.lower).Number("upper", r.upper)
                    .EndRow();
            }
        } catch (const HierarchyError& e) {
            error = e.what();
        } catch (const QuillonError& e) {
            error = "the search failed: " + std::string(e.what());
            numerical = true;
        }
    }
    return cpp11::writable::list({"records"_nm = records.Frame(), "refused"_nm = r::Text(refused),
                                  "error"_nm = r::Text(error), "numerical"_nm = cpp11::as_sexp(numerical)});
    END_CPP11
}
