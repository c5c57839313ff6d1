/*
 * Lays out the statistics of one or more analyses as a table of finished texts, for the window or
 * for a file. Both public table functions go through MakeTable and differ only in the TableNumbers
 * they pass: separator, digits, language and whether fixed quantities are named. TableBuilder
 * writes the header when constructed, then takes rows in the order they are to appear, and gives
 * the table up at the end. Header and rows must run through the sets and models in the same order,
 * since a cell belongs to its heading by position alone.
 */
#include "analysis/statistics_table/statistics_table.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "toolkit/number_text.h"

namespace quillon {

namespace {

// Significant digits of every figure shown, as in the window's report.
constexpr int kPrecision = 5;
// Significant digits in a file: enough to give back any double exactly.
constexpr int kFilePrecision = 17;

// How the table writes its numbers.
struct TableNumbers {
    char decimalSeparator;
    int significantDigits;
    bool fixedShown;  // "fixed" where the model holds a quantity fixed; empty otherwise
    PatternWriter language;
};

using ModelCells = std::array<std::string, kColumnsPerModel>;

// Keeps a reference to the sets, not a copy, so they must outlive the builder. Rows are built from
// the same sets as the header, which keeps their widths equal.
class TableBuilder {
public:
    TableBuilder(const std::vector<StatisticsColumnSet>& sets, const TableNumbers& numbers)
        : sets_(sets), numbers_(numbers) {
        // The label column comes first, so a heading's index is one more than that of its cell in
        // row.cells: with two sets there are 25 headings and 24 cells in a row.
        table_.header.push_back(Text(QUILLON_SENTENCE("Statistics", "Statistic")));
        // Each column's heading begins with its model's, which a window may
        // set on a line of its own.
        constexpr std::array<SentencePattern, kColumnsPerModel - 1> columns{
            QUILLON_SENTENCE("Statistics", "%1 SE"),
            QUILLON_SENTENCE("Statistics", "%1 Wald 95% CI lower"),
            QUILLON_SENTENCE("Statistics", "%1 Wald 95% CI upper"),
            QUILLON_SENTENCE("Statistics", "%1 95% CI lower"),
            QUILLON_SENTENCE("Statistics", "%1 95% CI upper"),
        };
        for (const StatisticsColumnSet& set : sets_) {
            // Equal before unequal, as AddModelRow appends the cells; changing one order without
            // the other would put figures under the wrong model.
            for (const bool equal : {true, false}) {
                const Sentence model = ModelTitle(set.title, equal);
                table_.header.push_back(Written(model, numbers_.language));
                for (const SentencePattern& column : columns) {
                    table_.header.push_back(Written(Said(column, {model}), numbers_.language));
                }
            }
        }
    }

    std::string Text(const SentencePattern& pattern) const { return numbers_.language(pattern); }
    std::string Text(const Sentence& sentence) const { return Written(sentence, numbers_.language); }

    std::string Number(Real value) const {
        return FloatToStrF(value, FloatFormat::General, numbers_.significantDigits, 0, numbers_.decimalSeparator);
    }
    // For figures that may be missing; those that are always there go straight to Number.
    std::string Figure(const std::optional<Real>& value) const {
        return value ? Number(*value) : Text(kNotEstimable);
    }

    // The estimate, its error and intervals; `fixed` for a quantity the model
    // does not estimate.
    ModelCells EstimateCells(const Estimate& estimate, bool fixed) const {
        // Three cases for a cell without a number: an estimated quantity says that it is not
        // estimable, a fixed one says "fixed" in the window's table and stays empty in the file's.
        const std::string missing = !fixed ? Text(kNotEstimable) : numbers_.fixedShown ? Text(kFixed) : std::string();
        const std::optional<ProfileInterval>& profile = estimate.profile95;
        // The order is that of the headings: estimate, SE, Wald lower and upper, profile lower and
        // upper. AtAGlance picks cells by these positions too. The estimate is written even for a
        // fixed quantity.
        return {Number(estimate.value), estimate.se ? Number(*estimate.se) : missing,
                estimate.ci95 ? Number(estimate.ci95->lower) : missing,
                estimate.ci95 ? Number(estimate.ci95->upper) : missing,
                profile ? ProfileEnd(profile->lower) : missing,
                profile ? ProfileEnd(profile->upper) : missing};
    }
    // Called only where an interval was found, so an empty end means an open one; a missing
    // interval gets the text for missing cells instead.
    std::string ProfileEnd(const std::optional<Real>& end) const {
        return end ? Number(*end) : Text(kOpenEnd);
    }

    // A row with six cells per model, made by `cells` from each model's
    // statistics (the flag says whether it is the equal-variance model).
    void AddModelRow(const std::string& label,
                     const std::function<ModelCells(const ModelStatistics&, bool equal)>& cells) {
        StatisticsRow row{label, {}, false};
        for (const StatisticsColumnSet& set : sets_) {
            Append(row, cells(set.statistics.equal.statistics, true));
            Append(row, cells(set.statistics.unequal.statistics, false));
        }
        table_.rows.push_back(std::move(row));
    }

    // A row with one text per set, in the set's first column.
    void AddSetRow(const std::string& label, const std::function<std::string(const RunStatistics&)>& text,
                   bool sentence = false) {
        StatisticsRow row{label, {}, sentence};
        for (const StatisticsColumnSet& set : sets_) {
            row.cells.push_back(text(set.statistics));
            // Pads the set to its full width with empty cells, so that the next set's text lands
            // in that set's first column. The empty cell at the start of the second model is also
            // how AtAGlance recognises such a row.
            row.cells.resize(row.cells.size() + kColumnsPerSet - 1);
        }
        table_.rows.push_back(std::move(row));
    }

    // Moves the table out, so it must be the last call on the builder.
    StatisticsTable Take() { return std::move(table_); }

private:
    // A set's title becomes %1 of the model's, and the result in turn %1 of a column heading:
    // "Rating" gives "Rating: equal variance", then "Rating: equal variance SE".
    static Sentence ModelTitle(const std::optional<SentencePattern>& setTitle, bool equal) {
        if (!setTitle) {
            return Said(equal ? QUILLON_SENTENCE("Statistics", "Equal variance")
                              : QUILLON_SENTENCE("Statistics", "Unequal variance"));
        }
        return Said(equal ? QUILLON_SENTENCE("Statistics", "%1: equal variance")
                          : QUILLON_SENTENCE("Statistics", "%1: unequal variance"),
                    {Said(*setTitle)});
    }
    static void Append(StatisticsRow& row, const ModelCells& cells) {
        row.cells.insert(row.cells.end(), cells.begin(), cells.end());
    }

    const std::vector<StatisticsColumnSet>& sets_;
    TableNumbers numbers_;
    StatisticsTable table_;
};

// The array's elements not listed here are empty strings as well, so the figure fills the first
// cell and leaves the rest of the model's cells blank.
ModelCells FigureOnly(std::string text) { return {std::move(text), "", "", ""}; }

StatisticsTable MakeTable(const std::vector<StatisticsColumnSet>& sets, const TableNumbers& numbers) {
    TableBuilder b(sets, numbers);
    using S = const ModelStatistics&;

    b.AddModelRow("mu_s", [&](S s, bool) { return b.EstimateCells(s.muS, false); });
    // The equal-variance model holds sigma_s fixed, hence the flag passed on as `fixed`; b below
    // is treated the same way.
    b.AddModelRow("sigma_s", [&](S s, bool equal) { return b.EstimateCells(s.sigmaS, equal); });
    // The longest list of criteria among all models sets the number of Lambda rows, since the
    // analyses may differ in it.
    std::size_t criteria = 0;
    for (const StatisticsColumnSet& set : sets) {
        criteria = std::max(
            {criteria, set.statistics.equal.statistics.lambda.size(), set.statistics.unequal.statistics.lambda.size()});
    }
    for (std::size_t i = 0; i < criteria; ++i) {
        // Labels count from 1, the index from 0. The lambda may hold i by reference because
        // AddModelRow calls it before returning.
        b.AddModelRow("Lambda[" + IntToStr(static_cast<long long>(i) + 1) + "]", [&](S s, bool) {
            // A model without this criterion gets blank cells, not "not estimable": with 5
            // criteria in one set and 4 in the other, the row Lambda[5] is empty under the second.
            return i < s.lambda.size() ? b.EstimateCells(s.lambda[i], false) : ModelCells{};
        });
    }
    b.AddModelRow("a", [&](S s, bool) { return b.EstimateCells(s.a, false); });
    b.AddModelRow("b", [&](S s, bool equal) { return b.EstimateCells(s.b, equal); });
    b.AddModelRow("d_a", [&](S s, bool) { return b.EstimateCells(s.dA, false); });
    b.AddModelRow("Az", [&](S s, bool) { return b.EstimateCells(s.az, false); });

    b.AddModelRow("-log L", [&](S s, bool) { return FigureOnly(b.Number(s.negLogLik)); });
    b.AddModelRow("G²", [&](S s, bool) { return FigureOnly(b.Figure(s.g2)); });
    b.AddModelRow("df", [&](S s, bool) { return FigureOnly(IntToStr(s.df)); });
    b.AddModelRow("p (G²)", [&](S s, bool) { return FigureOnly(b.Figure(s.pG2)); });
    b.AddModelRow("χ²", [&](S s, bool) { return FigureOnly(b.Figure(s.chi2)); });
    b.AddModelRow("p (χ²)", [&](S s, bool) { return FigureOnly(b.Figure(s.pChi2)); });
    b.AddModelRow("AIC", [&](S s, bool) { return FigureOnly(b.Number(s.aic)); });

    using R = const RunStatistics&;
    // The three test rows depend on the same optional, so they show figures together or are all
    // marked not estimable.
    b.AddSetRow(b.Text(QUILLON_SENTENCE("Statistics", "LR test G² (equal vs unequal variance)")),
                [&](R r) { return r.lrTest ? b.Number(r.lrTest->g2) : b.Text(kNotEstimable); });
    b.AddSetRow(b.Text(QUILLON_SENTENCE("Statistics", "LR test df")),
                [&](R r) { return r.lrTest ? IntToStr(r.lrTest->df) : b.Text(kNotEstimable); });
    b.AddSetRow(b.Text(QUILLON_SENTENCE("Statistics", "LR test p")),
                [&](R r) { return r.lrTest ? b.Number(r.lrTest->p) : b.Text(kNotEstimable); });

    // As many rows as the longest list of warnings: with 2 in one set and 3 in the other there are
    // three rows, the last one blank under the first set. Without warnings there is no such row.
    std::size_t warnings = 0;
    for (const StatisticsColumnSet& set : sets) warnings = std::max(warnings, set.statistics.warnings.size());
    for (std::size_t k = 0; k < warnings; ++k) {
        b.AddSetRow(
            b.Text(QUILLON_SENTENCE("Statistics", "Warning")),
            [&](R r) { return k < r.warnings.size() ? b.Text(r.warnings[k]) : std::string(); },
            /*sentence=*/true);
    }
    return b.Take();
}

}  // namespace

StatisticsTable MakeStatisticsTable(const std::vector<StatisticsColumnSet>& sets, char decimalSeparator,
                                    PatternWriter language) {
    return MakeTable(sets, {decimalSeparator, kPrecision, true, language});
}

// A file for other programs keeps its column names in one language.
StatisticsTable MakeStatisticsCsvTable(const std::vector<StatisticsColumnSet>& sets) {
    // The point as separator and English names hold whatever language the window uses.
    return MakeTable(sets, {'.', kFilePrecision, false, EnglishPattern});
}

Sentence LikelihoodRatioSentence(const RunStatistics& statistics, char decimalSeparator) {
    if (!statistics.lrTest) {
        return Said(QUILLON_SENTENCE("Statistics", "Likelihood-ratio test of equal against unequal variance: not "
                                                   "estimable, since it needs both fits at their maxima."));
    }
    const LikelihoodRatioTest& t = *statistics.lrTest;
    // Formats as the window's table does, so the sentence and the test's rows show the same digits
    // when given the same separator.
    auto number = [&](Real value) {
        return Words(FloatToStrF(value, FloatFormat::General, kPrecision, 0, decimalSeparator));
    };
    return Said(QUILLON_SENTENCE("Statistics", "Likelihood-ratio test of equal against unequal variance: G² = %1, "
                                               "df = %2, p = %3."),
                {number(t.g2), Words(IntToStr(t.df)), number(t.p)});
}

}  // namespace quillon
