/*
 * Takes a table of counts through the conditions analysis and, where asked, the rating analysis,
 * and gathers results and failures in one TableFit. The rating analysis uses the data held by the
 * finished run, so it must come second. An error of the run is read from its result, while one of
 * the rating analysis is caught as an exception; either way the caller still gets the fit.
 * Sentences then reads the notes out of such a fit without changing it.
 */
#include "api/table_fit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "analysis/rating/too_many_criteria_error.h"
#include "analysis/run/too_many_rows_error.h"
#include "api/fit_seeds.h"
#include "countfile/count_file.h"

namespace quillon::api {
namespace {

// Leads the messages of the rating analysis, which share the table with the conditions run's.
constexpr const char* kRatingLead = "Rating analysis: ";

Failure ReadFailure(const std::string& message, int line = 0, int column = 0) {
    return {FailureStep::Read, message, line, column};
}

RunSettings RunSettingsFor(const TableSettings& settings, PlotStyle style) {
    RunSettings run;
    run.style = style;
    run.equal = {settings.equalHost, settings.equalSeed, settings.way};
    run.unequal = {settings.unequalHost, settings.unequalSeed, settings.way};
    run.schedule = settings.schedule;
    run.assess = settings.statistics;
    return run;
}

// The rating analysis of the run's counts; an error of its fits is recorded
// and leaves it out.
void AnalyseRatingOf(const FitData& data, const TableSettings& settings, TableFit& fit) {
    try {
        // The rating fits share their seeds and way with the conditions fits, but each has its own
        // host. If this throws, the assignment is not made and fit.rating stays empty.
        fit.rating = AnalyseRating(data, {settings.ratingEqualHost, settings.equalSeed, settings.way},
                                   {settings.ratingUnequalHost, settings.unequalSeed, settings.way});
    } catch (const TooManyCriteriaError& error) {
        fit.failures.push_back({RunErrorKind::TooManyRows, kRatingLead + std::string(error.what())});
    } catch (const QuillonError& error) {
        const RunError described = DescribeRunError(error);
        fit.failures.push_back({described.kind, kRatingLead + described.message, 0, 0, described.alreadyShown});
    }
}

// A numerical failure ends the fit that was running: the equal-variance one
// first, then the unequal-variance one; the message leads with its model.
std::string FailedModelLead(const RunResult& run, const RunError& error) {
    // Only a numerical failure belongs to one model, so other errors get no lead. A result in
    // run.equal shows that the first fit had finished, which leaves the unequal-variance one as
    // the fit that failed.
    if (!IsNumericalFailure(error.kind)) return "";
    return run.equal ? "Unequal variance: " : "Equal variance: ";
}

}  // namespace

Failure TooManyRowsFailure(std::size_t rows, int line) {
    // Capped before the cast, so that a huge count cannot turn negative: with a 32-bit int,
    // 3000000000 rows are given as 2147483647.
    const int shown = static_cast<int>(std::min<std::size_t>(rows, std::numeric_limits<int>::max()));
    return {RunErrorKind::TooManyRows, TooManyRowsError(shown).what(), line};
}

void SeedFits(TableSettings& settings, const std::optional<std::uint64_t>& base) {
    settings.equalSeed = FitSeed(base, BinormalVariant::Equal);
    settings.unequalSeed = FitSeed(base, BinormalVariant::Unequal);
}

TableFit FitTable(const CountTable& table, const TableSettings& settings, const RunDrawing& drawing) {
    TableFit fit;
    fit.run = RunAnalysis(table, RunSettingsFor(settings, drawing.style), drawing.surface);
    if (const std::optional<RunError>& error = fit.run->error) {
        fit.failures.push_back({error->kind, FailedModelLead(*fit.run, *error) + error->message, error->row,
                                error->column, error->alreadyShown});
    }
    // Asks whether the table was valid, not whether the run was free of errors, so a numerical
    // failure in a conditions fit need not cost the user the rating analysis.
    if (IncludesRating(settings.model) && fit.run->drawingStarted) AnalyseRatingOf(fit.run->data, settings, fit);
    return fit;
}

std::optional<CountTable> ReadCountTable(const std::string& path, std::vector<Failure>& failures) {
    try {
        // A table longer than any fit takes is counted, not held.
        CountFileLoad load = LoadCountFile(path, {kMostRowsFitted, PastRowLimit::Count});
        // Must be tested before the rows are used, since past the limit they are counted and not
        // kept; rowCount is then the figure for the message.
        if (load.pastLimit) {
            failures.push_back(TooManyRowsFailure(load.rowCount));
            return std::nullopt;
        }
        if (load.shortLine) {
            const ShortLineError& error = *load.shortLine;
            // The field index counts from 0 and the column from 1, so a missing field of index 2
            // is recorded as column 3.
            failures.push_back(ReadFailure(error.what(), error.lineNumber(), error.missingFieldIndex() + 1));
            return std::nullopt;
        }
        return std::move(load.rows);
    } catch (const FileRefusedAtLineError& error) {
        // Caught separately for its line number; other read errors are recorded with line and
        // column 0.
        failures.push_back(ReadFailure(error.what(), error.lineNumber()));
    } catch (const QuillonError& error) {
        failures.push_back(ReadFailure(error.what()));
    }
    return std::nullopt;
}

TableFit FitCountFile(const std::string& path, const TableSettings& settings) {
    TableFit fit;
    const std::optional<CountTable> table = ReadCountTable(path, fit.failures);
    if (!table) return fit;
    return FitTable(*table, settings);
}

std::vector<std::string> Sentences(const TableFit& fit) {
    std::vector<std::string> sentences;
    // The run's warnings go in without a lead, unlike the rating sentences below.
    if (fit.run) sentences = English(fit.run->warnings);
    if (!fit.rating) return sentences;
    // An outcome without an analysis holds only the reason, so it ends here, before the fits are
    // reached.
    if (!fit.rating->analysis) {
        sentences.push_back(fit.rating->notRatingText());
        return sentences;
    }
    const std::optional<Sentence>& merged = fit.rating->analysis->table.mergeNote;
    if (merged) sentences.push_back(kRatingLead + English(*merged));
    // The pairs hold pointers, so neither fit is copied, and the equal-variance notes come first.
    for (const auto& [variant, model] : {std::pair{BinormalVariant::Equal, &fit.rating->analysis->equal},
                                         std::pair{BinormalVariant::Unequal, &fit.rating->analysis->unequal}}) {
        for (const Sentence& sentence : ModelSentences(variant, FitNotes(model->polish))) {
            sentences.push_back(kRatingLead + English(sentence));
        }
    }
    return sentences;
}

}  // namespace quillon::api
