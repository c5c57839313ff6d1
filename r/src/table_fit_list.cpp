/*
 * Builds the list R receives for one fitted table. TableFitList puts the failures, messages and
 * sentences first and stops there unless the run set drawingStarted; otherwise it appends the
 * data, both fits, their test and the rating analysis, mostly through the helpers above it. The
 * run's arrays count from 1, so element 0 is skipped throughout.
 */
#include "table_fit_list.h"

#include <array>

#include "kept_messages.h"
#include "r_values.h"

namespace quillon::r {
namespace {

using namespace cpp11::literals;

// Elements 1..N of one of the run's arrays.
template <class Values>
auto RowsOf(const Values& values, int rows) {
    // With 3 rows this copies elements 1, 2 and 3, so the array must hold at least rows + 1.
    return std::vector<typename Values::value_type>(values.begin() + 1, values.begin() + 1 + rows);
}

SEXP CountMatrix(const FitData& data) {
    // Only position ties a column to its name, so this order must match the names passed to Named
    // below.
    const std::array<const std::vector<Real>*, 4> columns = {&data.YesNoise, &data.NoNoise, &data.YesSignal,
                                                             &data.NoSignal};
    cpp11::writable::doubles_matrix<> counts(data.NData, 4);
    for (int c = 0; c < 4; ++c) {
        for (int i = 1; i <= data.NData; ++i) counts(i - 1, c) = ToDouble((*columns[c])[i]);
    }
    return Named(std::move(counts), R_NilValue,
                 cpp11::writable::strings({"yes_noise", "no_noise", "yes_signal", "no_signal"}));
}

double Trials(const FitData& data) {
    // Summed in Real and rounded to double once, at the end.
    Real trials = 0.0L;
    for (int i = 1; i <= data.NData; ++i) trials += data.YesNoise[i] + data.NoNoise[i] + data.YesSignal[i] + data.NoSignal[i];
    return ToDouble(trials);
}

SEXP ConditionsFit(const RunResult& run, bool unequal) {
    const std::optional<FitOutcome>& fit = unequal ? run.unequal : run.equal;
    if (!fit) return R_NilValue;
    // Stays null where the run has no statistics, and the fit is then listed with NULL in their
    // place.
    const ModelStatistics* s = nullptr;
    if (run.statistics) s = unequal ? &run.statistics->unequal.statistics : &run.statistics->equal.statistics;
    return FitList(*fit, s, unequal);
}

SEXP RatingList(const RatingAnalysis& rating) {
    const RunStatistics& s = rating.statistics;
    return cpp11::writable::list({"equal"_nm = FitList(rating.equal, &s.equal.statistics, false),
                                  "unequal"_nm = FitList(rating.unequal, &s.unequal.statistics, true),
                                  "lr_test"_nm = LikelihoodRatioTestList(s.lrTest),
                                  "warnings"_nm = Strings(English(s.warnings)),
                                  "merge_note"_nm = rating.table.mergeNote ? English(*rating.table.mergeNote) : std::string()});
}

SEXP FailuresList(const std::vector<api::Failure>& failures) {
    cpp11::writable::list out;
    for (const api::Failure& failure : failures) {
        // Failures already shown are left out, so the list can be empty although the fit has
        // failures.
        if (!failure.alreadyShown) out.push_back(FailureList(failure));
    }
    return out;
}

}  // namespace

SEXP TableFitList(const api::TableFit& fit) {
    // A rating result without an analysis is a refusal, and its text goes out as not_rating_data.
    // With no rating result both flags are false and both elements are NULL.
    const bool rated = fit.rating && fit.rating->analysis;
    const bool refused = fit.rating && !fit.rating->analysis;
    // TakeMessages empties the store, so it is called once, after the fit, and before the early
    // return so that a run that stopped short hands its messages over too.
    cpp11::writable::list out({"failures"_nm = FailuresList(fit.failures), "messages"_nm = Strings(TakeMessages()),
                               "sentences"_nm = Strings(api::Sentences(fit))});
    // In the short list the names from rows on are absent, not NULL.
    if (!fit.run || !fit.run->drawingStarted) return out;
    const RunResult& run = *fit.run;
    const int rows = run.data.NData;
    cpp11::writable::logicals corrected;
    for (int i = 1; i <= rows; ++i) corrected.push_back(cpp11::r_bool(run.corrected[i]));
    out.push_back({"rows"_nm = rows});
    out.push_back({"counts"_nm = CountMatrix(run.data)});
    out.push_back({"trials"_nm = Trials(run.data)});
    out.push_back({"zf"_nm = Doubles(RowsOf(run.data.Zf, rows))});
    out.push_back({"zh"_nm = Doubles(RowsOf(run.data.Zh, rows))});
    out.push_back({"corrected"_nm = corrected});
    out.push_back({"equal"_nm = ConditionsFit(run, false)});
    out.push_back({"unequal"_nm = ConditionsFit(run, true)});
    out.push_back({"lr_test"_nm = LikelihoodRatioTestList(run.statistics ? run.statistics->lrTest : std::nullopt)});
    out.push_back({"warnings"_nm = Strings(English(run.warnings))});
    out.push_back({"rating"_nm = rated ? RatingList(*fit.rating->analysis) : R_NilValue});
    out.push_back({"not_rating_data"_nm = refused ? cpp11::as_sexp(fit.rating->notRatingText()) : R_NilValue});
    return out;
}

}  // namespace quillon::r
