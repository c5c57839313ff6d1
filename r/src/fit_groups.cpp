// qfit_groups()'s way into the core: the tables of a long-format data frame
// (R has gathered each group's rows together) fitted up to `jobs` at a time
// by api::FitLongFormatTables, returned as the columns of quillon-fit --csv
// after the file column, one line per table, analysis and model, with the
// group of each line and every table's failure.

#include <cpp11.hpp>
#include <cpp11/declarations.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/run/too_many_rows_error.h"
#include "api/long_format_fit.h"
#include "api/model_lines.h"
#include "kept_messages.h"
#include "r_values.h"
#include "settings.h"

namespace quillon::r {
namespace {

using namespace cpp11::literals;

// The groups as the long-format reader gives them: rows past the limit
// counted, not held.
std::vector<LongFormatTable> TablesOf(SEXP columns, SEXP groupSizes, SEXP rowNumbers) {
    const cpp11::list list(columns);
    const cpp11::integers sizes(groupSizes);
    const cpp11::integers lines(rowNumbers);
    std::vector<cpp11::strings> cells;
    for (int c = 0; c < kCountColumns; ++c) cells.emplace_back(list[c]);
    std::vector<LongFormatTable> tables(static_cast<std::size_t>(sizes.size()));
    R_xlen_t row = 0;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        LongFormatTable& table = tables[t];
        table.rowCount = static_cast<std::size_t>(sizes[static_cast<R_xlen_t>(t)]);
        for (std::size_t k = 0; k < table.rowCount; ++k, ++row) {
            if (k == static_cast<std::size_t>(kMostRowsFitted)) {
                table.lineBeyondLimit = lines[row];
                table.rows.clear();
                table.lines.clear();
            }
            if (table.lineBeyondLimit > 0) continue;
            CountRow counts;
            for (int c = 0; c < kCountColumns; ++c) counts[c] = std::string(cells[c][row]);
            table.rows.push_back(std::move(counts));
            table.lines.push_back(lines[row]);
        }
    }
    return tables;
}

// The --csv columns after "file", filled a line at a time.
class LineColumns {
public:
    LineColumns() : names_(api::LineColumns()) {
        names_.erase(names_.begin());  // "file": a data frame has none
        numbers_.resize(names_.size());
    }

    void Add(int group, const api::ModelLine& line) {
        const ModelStatistics* s = line.statistics;
        Begin(group, line.analysis, line.model);
        polished_.push_back(line.polished);
        Numbers({static_cast<double>(line.evaluations), ToDouble(line.negLogLik), s ? ToDouble(s->g2) : NA_REAL,
                 s ? static_cast<double>(s->df) : NA_REAL, s ? ToDouble(s->pG2) : NA_REAL,
                 s ? ToDouble(s->chi2) : NA_REAL, s ? ToDouble(s->pChi2) : NA_REAL, s ? ToDouble(s->aic) : NA_REAL,
                 line.lrTest ? ToDouble(line.lrTest->g2) : NA_REAL,
                 line.lrTest ? static_cast<double>(line.lrTest->df) : NA_REAL,
                 line.lrTest ? ToDouble(line.lrTest->p) : NA_REAL});
        AddEstimate(line.muS, s ? &s->muS : nullptr);
        AddEstimate(line.sigmaS, s ? &s->sigmaS : nullptr);
        // a, b, d_a and Az come with the statistics only.
        if (s) {
            for (const Estimate* index : {&s->a, &s->b, &s->dA, &s->az}) AddEstimate(index->value, index);
        } else {
            for (int k = 0; k < kDerivedIndices; ++k) AddEmpty();
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(api::kMostCriteria); ++i) {
            if (i < line.lambda.size()) AddEstimate(line.lambda[i], s && i < s->lambda.size() ? &s->lambda[i] : nullptr);
            else AddEmpty();
        }
        note_.push_back(NA_STRING);
    }

    // The line of a table that is not rating data: no figures, the reason.
    void AddNotRating(int group, const std::string& reason) {
        Begin(group, "rating", "");
        model_[model_.size() - 1] = NA_STRING;
        polished_.push_back(NA_LOGICAL);
        while (column_ < numbers_.size()) numbers_[column_++].push_back(NA_REAL);
        note_.push_back(reason);
    }

    SEXP Frame() {
        cpp11::writable::list columns;
        cpp11::writable::strings names;
        const auto add = [&](const std::string& name, SEXP column) {
            columns.push_back(column);
            names.push_back(name);
        };
        add(".group", group_);
        for (std::size_t k = 0; k < names_.size(); ++k) {
            const std::string& name = names_[k];
            if (name == "analysis") add(name, analysis_);
            else if (name == "model") add(name, model_);
            else if (name == "polished") add(name, polished_);
            else if (name == "note") add(name, note_);
            else add(name, cpp11::writable::doubles(numbers_[k].begin(), numbers_[k].end()));
        }
        columns.names() = names;
        return DataFrame(std::move(columns));
    }

private:
    // The leading text columns; the numbers start after "polished".
    void Begin(int group, const std::string& analysis, const std::string& model) {
        group_.push_back(group);
        analysis_.push_back(analysis);
        model_.push_back(model);
        column_ = kFirstNumber;
    }

    void Numbers(std::initializer_list<double> values) {
        for (double v : values) numbers_[column_++].push_back(v);
    }

    // The value, its error, the Wald interval and the profile interval.
    void AddEstimate(Real value, const Estimate* e) {
        const bool wald = e && e->ci95;
        const std::optional<ProfileInterval> profile = e ? e->profile95 : std::nullopt;
        const auto end = [&](bool upper) {
            if (!profile) return NA_REAL;
            const std::optional<Real>& at = upper ? profile->upper : profile->lower;
            return at ? ToDouble(*at) : (upper ? R_PosInf : R_NegInf);
        };
        Numbers({ToDouble(value), e ? ToDouble(e->se) : NA_REAL, wald ? ToDouble(e->ci95->lower) : NA_REAL,
                 wald ? ToDouble(e->ci95->upper) : NA_REAL, end(false), end(true)});
    }

    void AddEmpty() {
        for (std::size_t k = 0; k < api::kEstimateSuffixes.size(); ++k) numbers_[column_++].push_back(NA_REAL);
    }

    static constexpr int kDerivedIndices = 4;
    // analysis, model, polished come first; evaluations is the first number.
    static constexpr std::size_t kFirstNumber = 3;

    std::vector<std::string> names_;
    std::vector<std::vector<double>> numbers_;  // by column; the text columns' stay empty
    std::size_t column_ = 0;
    cpp11::writable::integers group_;
    cpp11::writable::strings analysis_, model_, note_;
    cpp11::writable::logicals polished_;
};

}  // namespace
}  // namespace quillon::r

using namespace quillon;

extern "C" SEXP quillon_fit_groups(SEXP columns, SEXP groupSizes, SEXP rowNumbers, SEXP countColumns, SEXP model,
                                   SEXP way, SEXP seed, SEXP jobs) {
    BEGIN_CPP11
    using namespace cpp11::literals;
    r::TakeMessages();
    std::vector<LongFormatTable> tables = r::TablesOf(columns, groupSizes, rowNumbers);
    const cpp11::integers places(countColumns);
    api::CountColumns inputColumns{};
    for (int c = 0; c < kCountColumns; ++c) inputColumns[c] = places[c];
    api::TableSettings settings;
    settings.model = r::ModelChoiceOf(model);
    settings.way = r::FitWayOf(way);
    api::SeedFits(settings, r::SeedOf(seed));

    r::LineColumns lines;
    cpp11::writable::list failures;
    int group = 0;
    std::size_t next = 0;
    const api::NextTable nextTable = [&]() -> std::optional<LongFormatTable> {
        if (next == tables.size()) return std::nullopt;
        return std::move(tables[next++]);
    };
    api::FitLongFormatTables(nextTable, inputColumns, settings, cpp11::as_cpp<int>(jobs), [&](api::TableFit& fit) {
        ++group;
        for (const api::ModelLine& line : api::ModelLines(fit, settings.model)) lines.Add(group, line);
        if (fit.rating && !fit.rating->analysis) lines.AddNotRating(group, fit.rating->notRatingText());
        for (const api::Failure& failure : fit.failures) {
            failures.push_back(cpp11::writable::list({"group"_nm = group, "failure"_nm = r::FailureList(failure)}));
        }
    });
    return cpp11::writable::list({"lines"_nm = lines.Frame(), "failures"_nm = failures,
                                  "messages"_nm = r::Strings(r::TakeMessages())});
    END_CPP11
}
