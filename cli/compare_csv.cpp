/*
 * Turns one participant's comparison, or the group summary, into CSV records that share one wide
 * set of columns. CsvLines collects the rows: Line opens one, Set fills cells of the newest row by
 * column name, and Text renders them all without a heading. AddFamily and AddModel fill such rows
 * for one variance, and the functions outside the unnamed namespace choose the lines and their
 * order. The heading is produced apart from the lines, so both must keep the same layout: the
 * grouping columns first, then kColumns.
 */
#include "cli/compare_csv.h"

#include <algorithm>
#include <optional>

#include "analysis/statistics_table/table_text.h"
#include "toolkit/joined_text.h"
#include "cli/real_text.h"

namespace quillon::cli {
namespace {

// The columns after the --by columns.
const std::vector<std::string> kColumns = {
    "file", "kind",      "model", "fit",  "from",     "to",   "condition", "quantity", "neg_log_lik", "parameters",
    "df",   "aic",       "bic",   "g2",   "mu_s",     "sigma_s", "d_a",    "az",       "value",       "statistic",
    "p",    "n",         "mean",  "sd",   "se",       "lower", "upper",    "rejected", "tested",      "participants",
    "sigma_at_floor", "account", "error", "note"};

// An end of a profile interval at the edge of the quantity's range.
constexpr const char* kOpenEnd = "open";

// Separates the names in a "participants" cell.
constexpr const char* kNameSeparator = "; ";

// A value for which RoundTripText yields no text gives an empty cell, just as an absent optional
// does in the overload below.
std::string Number(Real value) { return RoundTripText(value).value_or(""); }
std::string Number(const std::optional<Real>& value) { return value ? Number(*value) : std::string(); }

// The lines of one heading, each filled by column name.
class CsvLines {
public:
    // Every line leads with `lead` (the --by columns' values) and `file`.
    CsvLines(std::vector<std::string> lead, std::string file) : lead_(std::move(lead)), file_(std::move(file)) {}

    // Begins a line of `kind`.
    CsvLines& Line(const std::string& kind) {
        std::vector<std::string> cells = lead_;
        // The row gets its full width at once, so cells that are not set stay empty and the record
        // has as many fields as the heading: with two grouping columns and the 34 of kColumns, 36.
        cells.resize(lead_.size() + kColumns.size());
        rows_.push_back(std::move(cells));
        return Set("file", file_).Set("kind", kind);
    }

    // Writes to the newest row, so Line must have been called before. The column must be one of
    // kColumns, as its position there gives the cell: with two grouping columns, "model" at
    // position 2 lands in cell 4. A name that is not found would index past the end of the row.
    CsvLines& Set(const std::string& column, std::string cell) {
        const auto at = std::find(kColumns.begin(), kColumns.end(), column);
        rows_.back()[lead_.size() + static_cast<std::size_t>(at - kColumns.begin())] = std::move(cell);
        return *this;
    }
    CsvLines& Set(const std::string& column, int value) { return Set(column, std::to_string(value)); }
    CsvLines& Set(const std::string& column, const std::optional<Real>& value) { return Set(column, Number(value)); }
    CsvLines& Set(const std::string& column, Real value) { return Set(column, Number(value)); }

    CsvLines& SetSpread(const Spread& spread) {
        Set("n", spread.n);
        // With n = 0 there is nothing to average, so the mean's cell stays empty instead of
        // showing whatever the field holds.
        if (spread.n > 0) Set("mean", spread.mean);
        return Set("sd", spread.sd).Set("se", spread.se).Set("lower", spread.lower).Set("upper", spread.upper);
    }

    std::string Text() const {
        // The rows alone: a heading of one empty cell, cut off after its line end.
        StatisticsTable table;
        table.header = {std::string()};
        for (const std::vector<std::string>& cells : rows_) {
            // A table row keeps its first cell apart from the others, hence the split. The first
            // cell exists even without grouping columns, since it is then "file".
            table.rows.push_back({cells.front(), std::vector<std::string>(cells.begin() + 1, cells.end()), false});
        }
        const std::string text = TableAsCsv(table);
        // The first CR LF closes the placeholder heading. A line break inside a quoted cell cannot
        // be taken for it, because the heading precedes all rows.
        return text.substr(text.find("\r\n") + 2);
    }

private:
    std::vector<std::string> lead_;
    std::string file_;
    std::vector<std::vector<std::string>> rows_;
};

// Called only where an interval was found, so a missing end here means an open one. Without an
// interval the caller leaves both cells empty.
std::string ProfileEnd(const std::optional<Real>& end) { return end ? Number(*end) : kOpenEnd; }

// Writes one "model" line and then the "estimate" lines. The figures of the fit must be set before
// the first estimate is begun, as Line moves the target of Set to a new row.
void AddModel(CsvLines& lines, BinormalVariant variant, const std::vector<std::string>& conditions,
              const JointModelFit& fit) {
    const char* model = VarianceKey(variant);
    const char* name = JointModelKey(fit.name);
    lines.Line("model").Set("model", model).Set("fit", name);
    lines.Set("neg_log_lik", fit.negLogLik).Set("parameters", fit.parameters).Set("df", fit.df);
    lines.Set("aic", fit.aic).Set("bic", fit.bic).Set("g2", fit.g2).Set("note", JoinedText(fit.notes, " "));
    // The flag is spelled out as a word; passed on as a bool it would take the int overload and
    // appear as 1 or 0.
    lines.Set("sigma_at_floor", fit.sigmaAtFloor ? "true" : "false").Set("account", JointAccountKey(fit));
    // Estimate k belongs to condition k, and the shorter list ends the loop. A fit without
    // estimates leaves just its "model" line.
    for (std::size_t k = 0; k < fit.estimates.size() && k < conditions.size(); ++k) {
        const ConditionEstimates& e = fit.estimates[k];
        lines.Line("estimate").Set("model", model).Set("fit", name).Set("condition", conditions[k]);
        lines.Set("mu_s", e.muS).Set("sigma_s", e.sigmaS).Set("d_a", e.dA).Set("az", e.az);
    }
}

void AddFamily(CsvLines& lines, BinormalVariant variant, const StudyComparison& comparison) {
    const VarianceComparison& family = FamilyOf(comparison, variant);
    for (std::size_t k = 0; k < family.kinds.size() && k < comparison.conditions.size(); ++k) {
        lines.Line("account").Set("model", VarianceKey(variant)).Set("condition", comparison.conditions[k]);
        lines.Set("account", MaximumKindKey(family.kinds[k]));
    }
    AddModel(lines, variant, comparison.conditions, family.separate);
    // The common-sigma model is optional in a family; without it no line is written, not even an
    // empty one.
    if (family.commonSigma) AddModel(lines, variant, comparison.conditions, *family.commonSigma);
    AddModel(lines, variant, comparison.conditions, family.common);
    for (const ConditionDifference& d : family.differences) {
        lines.Line("difference").Set("model", VarianceKey(variant)).Set("quantity", DifferenceKey(d.quantity));
        // The condition is an index into the comparison's conditions, and at() throws if it is out
        // of range. "from" is the first condition for all differences.
        lines.Set("condition", comparison.conditions.at(static_cast<std::size_t>(d.condition)));
        lines.Set("from", comparison.conditions.front()).Set("value", d.value);
        if (d.interval) lines.Set("lower", ProfileEnd(d.interval->lower)).Set("upper", ProfileEnd(d.interval->upper));
    }
}

// The participant's values of the --by columns.
std::vector<std::string> GroupCells(const ParticipantComparison& participant,
                                    const std::vector<std::string>& groupColumns) {
    std::vector<std::string> cells;
    // Runs over the requested columns, not the participant's values, so the number of leading
    // cells matches the heading. With two columns and one value the second cell is empty.
    for (std::size_t k = 0; k < groupColumns.size(); ++k) {
        cells.push_back(k < participant.group.size() ? participant.group[k].value : std::string());
    }
    return cells;
}

}  // namespace

// The comparison is exact, including case: "df" is found, "DF" is not.
bool IsCompareCsvColumn(const std::string& name) {
    return std::find(kColumns.begin(), kColumns.end(), name) != kColumns.end();
}

std::string CompareCsvHeading(const std::vector<std::string>& groupColumns) {
    StatisticsTable table;
    table.header = groupColumns;
    table.header.insert(table.header.end(), kColumns.begin(), kColumns.end());
    return TableAsCsv(table);
}

std::string CompareCsvLines(const ParticipantComparison& participant, const std::vector<std::string>& groupColumns) {
    CsvLines lines(GroupCells(participant, groupColumns), participant.path);
    // A failed participant gives a single "error" line. Returning here also guards the dereference
    // below, which needs a comparison to be present whenever there is no failure.
    if (participant.failure) {
        lines.Line("error").Set("error", FailureKindName(participant.failure->kind)).Set("note", participant.failure->message);
        return lines.Text();
    }
    const StudyComparison& comparison = *participant.comparison;
    for (const BinormalVariant variant : kVariants) {
        AddFamily(lines, variant, comparison);
    }
    for (const NestedModelTest& test : comparison.tests) {
        lines.Line("test").Set("model", VarianceKey(test.variant)).Set("from", JointModelKey(test.from));
        lines.Set("to", JointModelKey(test.to)).Set("statistic", test.statistic).Set("df", test.df);
        lines.Set("p", test.p).Set("note", test.note);
    }
    return lines.Text();
}

std::string SummaryCsvLines(const GroupSummary& summary, const std::vector<std::string>& groupColumns) {
    // The summary belongs to no single group or file, so those cells are empty but still there:
    // with two grouping columns, "kind" is the fourth field, as in a participant's line.
    CsvLines lines(std::vector<std::string>(groupColumns.size()), std::string());
    for (const QuantitySummary& q : summary.quantities) {
        lines.Line("summary_quantity").Set("model", VarianceKey(q.variant)).Set("fit", JointModelKey(q.model));
        lines.Set("condition", q.condition).Set("quantity", SummaryKey(q.quantity)).SetSpread(q.spread);
        lines.Set("participants", JoinedText(q.missing, kNameSeparator));
    }
    for (const PairedSummary& pair : summary.pairs) {
        lines.Line("summary_pair").Set("model", VarianceKey(pair.variant)).Set("fit", JointModelKey(pair.model));
        lines.Set("quantity", SummaryKey(pair.quantity)).Set("from", pair.from).Set("to", pair.to);
        lines.SetSpread(pair.difference).Set("p", pair.p).Set("participants", JoinedText(pair.missing, kNameSeparator));
    }
    for (const RejectionSummary& r : summary.rejections) {
        lines.Line("summary_rejection").Set("model", VarianceKey(r.variant)).Set("from", JointModelKey(r.from));
        lines.Set("to", JointModelKey(r.to)).Set("rejected", r.rejected).Set("tested", r.tested);
        lines.Set("participants", JoinedText(r.untested, kNameSeparator));
    }
    for (const FailedParticipant& failed : summary.failed) {
        lines.Line("summary_failed").Set("participants", failed.name).Set("note", failed.failure);
    }
    return lines.Text();
}

}  // namespace quillon::cli
