/*
 * Flattens one table's fit into a dict for Python. The figures of all model lines go into one flat
 * vector that becomes a matrix, while their texts and kinds go into lists with one entry per line,
 * so row i of the matrix and entry i of each list belong together. The column names, the flags for
 * lower ends and the cells share one order, and an index into one is valid for the others.
 */
#include "table_result.h"

#include <pybind11/stl.h>

#include <limits>
#include <optional>

#include "analysis/study/study_comparison.h"
#include "real_arrays.h"

namespace quillon::python {
namespace {

// The --csv columns before a line's numbers ("file", "analysis", "model") and after them ("note").
constexpr std::size_t kLeadingTextColumns = 3;
constexpr std::size_t kTrailingTextColumns = 1;

// Whether each number is the lower end of a profile interval, whose open end is -inf.
const std::vector<bool>& LowerEnds() {
    // Built once, on first use, in the order of LineNumberColumns(). A name ending in
    // "_profile95_lower" gives true, any other false.
    static const std::vector<bool> lower = [] {
        std::vector<bool> ends;
        for (const std::string& name : LineNumberColumns()) {
            ends.push_back(name.ends_with("_profile95_lower"));
        }
        return ends;
    }();
    return lower;
}

py::object RealsOrNone(const RunResult& run, const std::vector<Real>& values) {
    if (!run.drawingStarted) return py::none();
    // Slot 0 is skipped because the run's data start at index 1: with NData = 5, the elements 1 to
    // 5 are copied. The vector must hold at least NData + 1 values.
    return ToArray(std::vector<Real>(values.begin() + 1, values.begin() + 1 + run.data.NData));
}

const RunStatistics* StatisticsOf(const api::TableFit& fit, const std::string& analysis) {
    // The pointer leads into fit and is valid only as long as fit is. It is null when there is no
    // analysis or no statistics.
    if (analysis == "rating") return fit.rating && fit.rating->analysis ? &fit.rating->analysis->statistics : nullptr;
    return fit.run && fit.run->statistics ? &*fit.run->statistics : nullptr;
}

}  // namespace

const std::vector<std::string>& LineNumberColumns() {
    static const std::vector<std::string> names = [] {
        const std::vector<std::string> all = api::LineColumns();
        // Three names go from the front and one from the back, so 20 columns would leave 16.
        return std::vector<std::string>(all.begin() + kLeadingTextColumns, all.end() - kTrailingTextColumns);
    }();
    return names;
}

void AppendLineNumbers(const api::ModelLine& line, std::vector<Real>& out) {
    const std::vector<bool>& lower = LowerEnds();
    const std::vector<api::LineCell> cells = api::LineCells(line);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        switch (cells[k].type) {
            case api::LineCell::Type::Empty: out.push_back(std::numeric_limits<Real>::quiet_NaN()); break;
            case api::LineCell::Type::Open:
                // An open end carries no sign of its own, so the column at the same position
                // decides it.
                out.push_back(lower[k] ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity());
                break;
            default: out.push_back(cells[k].value);
        }
    }
}

py::list FailuresOf(const std::vector<api::Failure>& failures) {
    py::list list;
    for (const api::Failure& failure : failures) {
        py::dict item;
        item["kind"] = api::FailureKindName(failure.kind);
        item["message"] = failure.message;
        item["line"] = failure.line;
        item["column"] = failure.column;
        item["numerical"] = api::IsNumericalFailure(failure.kind);
        list.append(item);
    }
    return list;
}

py::dict TableResultOf(const api::TableFit& fit) {
    py::dict result;
    // The conditions analysis always runs, and --json gives it whatever the model.
    const std::vector<api::ModelLine> lines = api::ModelLines(fit, api::ModelChoice::Both);
    std::vector<Real> numbers;
    std::vector<Real> statisticsNegLogLik;
    py::list analyses, models, kinds, sentences, parameters;
    for (const api::ModelLine& line : lines) {
        // Each line must add exactly one number per column, as the matrix below gets its row count
        // by division: 2 lines of 16 numbers give 32 values and 2 rows.
        AppendLineNumbers(line, numbers);
        analyses.append(line.analysis);
        models.append(line.model);
        kinds.append(MaximumKindKey(line.kind));
        sentences.append(py::cast(line.sentences));
        statisticsNegLogLik.push_back(line.statistics ? line.statistics->negLogLik
                                                      : std::numeric_limits<Real>::quiet_NaN());
        // The cast to py::object gives both branches of the conditional a common type.
        parameters.append(line.statistics ? py::object(py::int_(line.statistics->parameters)) : py::none());
    }
    result["lines"] = ToMatrix(numbers, LineNumberColumns().size());
    result["analyses"] = analyses;
    result["models"] = models;
    result["kinds"] = kinds;
    result["sentences"] = sentences;
    result["statistics_neg_log_lik"] = ToArray(statisticsNegLogLik);
    result["parameters"] = parameters;
    py::dict warnings;
    for (const char* analysis : {"conditions", "rating"}) {
        // An analysis without statistics gets no key at all, which differs from a key with an
        // empty list.
        if (const RunStatistics* s = StatisticsOf(fit, analysis)) warnings[analysis] = py::cast(English(s->warnings));
    }
    result["statistics_warnings"] = warnings;
    // Null when the conditions run gave no result; rows, zf, zh and corrected are then all None.
    const RunResult* run = fit.run ? &*fit.run : nullptr;
    result["rows"] = run ? py::object(py::int_(run->data.NData)) : py::none();
    result["zf"] = run ? RealsOrNone(*run, run->data.Zf) : py::none();
    result["zh"] = run ? RealsOrNone(*run, run->data.Zh) : py::none();
    // Slot 0 is dropped here too, and the flags become a list of Python bools.
    result["corrected"] = run && run->drawingStarted
                              ? py::cast(std::vector<bool>(run->corrected.begin() + 1, run->corrected.end()))
                              : py::object(py::none());
    result["sentences_all"] = py::cast(api::Sentences(fit));
    // True only if the rating analysis was tried and turned the table down. A rating that was
    // never requested leaves None.
    const bool notRating = fit.rating && !fit.rating->analysis;
    result["not_rating_data"] = notRating ? py::object(py::str(fit.rating->notRatingText())) : py::none();
    result["failures"] = FailuresOf(fit.failures);
    return result;
}

}  // namespace quillon::python
