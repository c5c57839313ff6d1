/*
 * Fits the groups of a data frame's rows in one streaming call and returns the results as columns.
 * Fit copies or pins its Python inputs and checks them while it holds the interpreter's lock, then
 * releases the lock for the fitting. One callback cuts the next group out of the rows, the other
 * appends the finished fit to Lines and the failures. Python objects are built only after the lock
 * is back, except for the progress calls, which take it for a moment.
 */
#include "group_fits.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "analysis/study/study_comparison.h"
#include "api/long_format_fit.h"
#include "settings.h"
#include "table_result.h"

namespace quillon::python {
namespace {

using Int64Array = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

// Progress callbacks per stream: often enough for a bar, rarely enough to cost nothing.
constexpr std::size_t kProgressSteps = 200;

// The rows' count texts, read while the interpreter's lock is held.
class CountTexts {
public:
    // An array is kept as integers and turned into text row by row; anything else is cast to a
    // flat list of texts. Either way kCountColumns cells make a row, and a shape that does not fit
    // raises ValueError.
    explicit CountTexts(const py::object& counts) {
        if (py::isinstance<py::array>(counts)) {
            integers_ = counts.cast<Int64Array>();
            if (integers_.ndim() != 2 || integers_.shape(1) != kCountColumns) {
                throw py::value_error("counts must have 4 columns");
            }
            rows_ = static_cast<std::size_t>(integers_.shape(0));
        } else {
            texts_ = counts.cast<std::vector<std::string>>();
            if (texts_.size() % kCountColumns != 0) throw py::value_error("counts must have 4 columns");
            rows_ = texts_.size() / kCountColumns;
        }
    }

    std::size_t rows() const { return rows_; }

    // Needs no lock: the array's buffer is held by this object.
    CountRow Row(std::size_t row) const {
        CountRow cells;
        for (int c = 0; c < kCountColumns; ++c) {
            // Cells lie row after row, which c_style guarantees for the array: row 2, column 1 is
            // k = 2 × 4 + 1 = 9.
            const std::size_t k = row * kCountColumns + static_cast<std::size_t>(c);
            // Only one of the two stores is filled, so an empty texts_ means the counts came as an
            // array.
            cells[static_cast<std::size_t>(c)] = texts_.empty() ? std::to_string(integers_.data()[k]) : texts_[k];
        }
        return cells;
    }

private:
    Int64Array integers_;
    std::vector<std::string> texts_;
    std::size_t rows_ = 0;
};

// The lines of the fits, gathered without the lock.
template <class Number>
struct Lines {
    // One entry per line in each of these five lists; `numbers` holds the same lines flat,
    // LineNumberColumns().size() values for each. The Add methods must extend both together, or
    // NumberMatrix would copy a wrong number of values.
    std::vector<std::int64_t> table;
    std::vector<std::string> analyses, models, kinds, notes;
    std::vector<Number> numbers;

    void Add(std::int64_t group, const api::ModelLine& line, std::vector<Real>& scratch) {
        // `scratch` belongs to the caller so that its memory is reused from line to line. The
        // values are computed as Real and converted to Number only on the insert below.
        scratch.clear();
        AppendLineNumbers(line, scratch);
        numbers.insert(numbers.end(), scratch.begin(), scratch.end());
        Name(group, line.analysis, line.model, MaximumKindKey(line.kind), "");
    }

    // The line of a table that is no rating data: no numbers, the reason.
    void AddNotRating(std::int64_t group, const std::string& reason) {
        // A full row of NaN keeps the later lines at their places in the matrix.
        numbers.resize(numbers.size() + LineNumberColumns().size(), std::numeric_limits<Number>::quiet_NaN());
        Name(group, "rating", "", "", reason);
    }

    void Name(std::int64_t group, const std::string& analysis, const std::string& model, const std::string& kind,
              const std::string& note) {
        table.push_back(group);
        analyses.push_back(analysis);
        models.push_back(model);
        kinds.push_back(kind);
        notes.push_back(note);
    }

    py::array NumberMatrix() const {
        const std::size_t columns = LineNumberColumns().size();
        // Allocates a Python object, so the lock must be held. The flat numbers are already in the
        // array's row-major order.
        py::array_t<Number> array({static_cast<py::ssize_t>(table.size()), static_cast<py::ssize_t>(columns)});
        std::copy(numbers.begin(), numbers.end(), array.mutable_data());
        return array;
    }
};

// Keeps the group's index beside the failure, which does not carry it to FailuresOf.
struct GroupFailure {
    std::int64_t table;
    api::Failure failure;
};

template <class Number>
py::dict Fit(const GroupFitRequest& request) {
    const CountTexts counts(request.counts);
    const Int64Array startArray = request.starts.cast<Int64Array>();
    // Copied into a vector, so the reading callback touches no Python object for it.
    const std::vector<std::int64_t> starts(startArray.data(), startArray.data() + startArray.size());
    const Int64Array lineArray = request.lines.cast<Int64Array>();
    if (static_cast<std::size_t>(lineArray.size()) != counts.rows()) throw py::value_error("every row needs its line");
    // Read later without the lock; lineArray keeps the buffer alive until Fit returns.
    const std::int64_t* rowLines = lineArray.data();
    // With the ascending order checked below, these ends make the groups cut the rows without gap
    // or overlap: starts 0, 3, 5 over 5 rows give rows 0 to 2 and 3 to 4. A lone 0 with no rows is
    // accepted and gives no groups.
    if (starts.empty() || starts.front() != 0 || starts.back() != static_cast<std::int64_t>(counts.rows())) {
        throw py::value_error("the groups must cover the rows");
    }
    for (std::size_t k = 1; k < starts.size(); ++k) {
        if (starts[k] <= starts[k - 1]) throw py::value_error("every group must have a row");
    }
    const api::TableSettings settings = TableSettingsOf(request.model, request.way, request.seed);
    const api::ModelChoice model = settings.model;
    const std::size_t groups = starts.size() - 1;
    // 1000 groups give a step of 5 and so 200 calls; 50 groups give 0, raised to 1, which also
    // keeps the remainder below from dividing by zero.
    const std::size_t step = std::max<std::size_t>(1, groups / kProgressSteps);
    api::CountColumns columns{};
    for (int c = 0; c < kCountColumns; ++c) columns[static_cast<std::size_t>(c)] = request.countColumns[c];

    Lines<Number> lines;
    std::vector<GroupFailure> failures;
    std::vector<Real> scratch;
    // `next` counts groups handed out, `done` groups finished. Neither has a mutex, nor have
    // `lines`, `failures` and `scratch`, so calls of the same callback must not overlap.
    std::size_t next = 0;
    std::size_t done = 0;
    {
        py::gil_scoped_release unlocked;
        api::FitLongFormatTables(
            [&]() -> std::optional<LongFormatTable> {
                // An empty optional ends the stream.
                if (next == groups) return std::nullopt;
                LongFormatTable table;
                for (std::int64_t row = starts[next]; row < starts[next + 1]; ++row) {
                    table.rows.push_back(counts.Row(static_cast<std::size_t>(row)));
                    // The row's place in the caller's frame, not its index here, so that failures
                    // point to where the user finds it.
                    table.lines.push_back(static_cast<int>(rowLines[row]));
                }
                table.rowCount = table.rows.size();
                ++next;
                return table;
            },
            columns, settings, request.jobs,
            [&](api::TableFit& fit) {
                // The group's number is the count of fits finished before it, which holds only if
                // fits arrive in the order the tables were read.
                const auto group = static_cast<std::int64_t>(done);
                for (const api::ModelLine& line : api::ModelLines(fit, model)) lines.Add(group, line, scratch);
                if (fit.rating && !fit.rating->analysis) lines.AddNotRating(group, fit.rating->notRatingText());
                for (api::Failure& failure : fit.failures) failures.push_back({group, std::move(failure)});
                ++done;
                // The None test compares pointers and needs no lock; the call does, as it converts
                // its arguments and runs Python code. The second condition reports the end even
                // when the step does not divide the number of groups.
                if (!request.progress.is_none() && (done % step == 0 || done == groups)) {
                    py::gil_scoped_acquire locked;
                    request.progress(done, groups);
                }
            });
    }
    py::dict result;
    result["table"] = py::array_t<std::int64_t>(static_cast<py::ssize_t>(lines.table.size()), lines.table.data());
    result["analyses"] = py::cast(lines.analyses);
    result["models"] = py::cast(lines.models);
    result["kinds"] = py::cast(lines.kinds);
    result["notes"] = py::cast(lines.notes);
    result["numbers"] = lines.NumberMatrix();
    // FailuresOf takes bare failures, so the group indices go into a parallel list and are put
    // back by position. This needs one described entry per failure, in the same order.
    std::vector<api::Failure> plain;
    py::list tables;
    for (GroupFailure& f : failures) {
        plain.push_back(std::move(f.failure));
        tables.append(f.table);
    }
    py::list described = FailuresOf(plain);
    for (std::size_t k = 0; k < plain.size(); ++k) described[k]["table"] = tables[k];
    result["failures"] = described;
    return result;
}

}  // namespace

py::dict FitGroups(const GroupFitRequest& request) {
    // Number sets the type of the matrix and of its stored values, not of the fit, which works in
    // Real in both cases.
    return request.longDouble ? Fit<Real>(request) : Fit<double>(request);
}

}  // namespace quillon::python
