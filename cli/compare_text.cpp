/*
 * Turns finished model comparisons into plain text: a block for one participant, a summary of the
 * group, and the failure lines of a participant. Nothing is fitted here; the functions read
 * results already computed and return strings. A table is gathered as rows of text cells with the
 * heading row first, and AlignedRows lays it out once the last row is in. Condition names pass
 * through OneLine before they enter a cell. No state is kept between calls, so the caller decides
 * the order in which the parts are made.
 */
#include "cli/compare_text.h"

#include <sstream>

#include "cli/aligned_text.h"
#include "toolkit/joined_text.h"
#include "cli/standard_output.h"
#include "cli/text_output.h"
#include "toolkit/number_text.h"

namespace quillon::cli {
namespace {

// Significant digits of the figures on screen: enough to compare models
// whose -log L differ in the fourth decimal. --json and --csv carry all.
constexpr int kTextDigits = 7;

// Stands for a figure that does not exist.
constexpr const char* kNone = "-";

// Leads the rows of a table under its participant's heading.
const std::string kIndent = "  ";

std::string Figure(Real value) { return FloatToStrF(value, FloatFormat::General, kTextDigits, 0); }
// An absent value becomes "-", so a row keeps its full number of cells and later figures stay
// under their headings.
std::string Figure(const std::optional<Real>& value) { return value ? Figure(*value) : kNone; }

// The participant as a table's outputs name one: its file and group, and
// the failure placed in them.
FileFit AsFileFit(const ParticipantComparison& participant) {
    FileFit fit;
    fit.path = participant.path;
    fit.group = participant.group;
    // Grouping values exist only for long-format data, so a non-empty group is enough to tell the
    // two kinds of input apart.
    fit.longFormat = !participant.group.empty();
    if (participant.failure) fit.failures.push_back(*participant.failure);
    return fit;
}


// "study.csv [participant=p1]:" or the count files.
std::string Heading(const ParticipantComparison& participant) {
    if (participant.group.empty()) return OneLine(JoinedText(participant.conditions, ", ")) + ":\n";
    // The fit passed here holds names and perhaps a failure but no results, so the report is made
    // from those alone.
    return ReportText(AsFileFit(participant), true, ModelChoice::Conditions);
}

// The models of both variances, each with its family's name.
std::vector<std::pair<BinormalVariant, const JointModelFit*>> ModelsOf(const StudyComparison& comparison) {
    // The pointers refer to models inside the comparison, not to copies, so the comparison must
    // outlive the list.
    std::vector<std::pair<BinormalVariant, const JointModelFit*>> models;
    for (const BinormalVariant variant : kVariants) {
        const VarianceComparison& family = FamilyOf(comparison, variant);
        models.emplace_back(variant, &family.separate);
        // This model is optional: a variance contributes two entries without it and three with it,
        // in the order separate, common sigma, common.
        if (family.commonSigma) models.emplace_back(variant, &*family.commonSigma);
        models.emplace_back(variant, &family.common);
    }
    return models;
}

std::string ModelTable(const StudyComparison& comparison) {
    std::vector<TextRow> rows = {{kIndent + "model", "fit", "-log L", "parameters", "df", "AIC", "BIC", "G2"}};
    // Notes are collected apart from the rows and appended below the finished table, since a long
    // note used as a cell would upset the columns.
    std::string notes;
    for (const auto& [variant, fit] : ModelsOf(comparison)) {
        rows.push_back({kIndent + VarianceKey(variant), JointModelKey(fit->name), Figure(fit->negLogLik),
                        std::to_string(fit->parameters), std::to_string(fit->df), Figure(fit->aic), Figure(fit->bic),
                        Figure(fit->g2)});
        for (const std::string& note : fit->notes) {
            notes += kIndent + VarianceKey(variant) + " " + JointModelKey(fit->name) + ": " + note + "\n";
        }
    }
    // The second argument equals the number of label columns before the first figure, here model
    // and fit. The other tables follow the same pattern, so check it when adding a label column.
    return AlignedRows(rows, 2) + notes;
}

std::string EstimateTable(const StudyComparison& comparison) {
    std::vector<TextRow> rows = {{kIndent + "model", "fit", "condition", "mu_s", "sigma_s", "d_a", "Az"}};
    for (const auto& [variant, fit] : ModelsOf(comparison)) {
        // Stops at the shorter of the two lists: three estimates with two condition names give two
        // rows, and neither list is read past its end.
        for (std::size_t k = 0; k < fit->estimates.size() && k < comparison.conditions.size(); ++k) {
            const ConditionEstimates& e = fit->estimates[k];
            rows.push_back({kIndent + VarianceKey(variant), JointModelKey(fit->name), OneLine(comparison.conditions[k]),
                            Figure(e.muS), Figure(e.sigmaS), Figure(e.dA), Figure(e.az)});
        }
    }
    return AlignedRows(rows, 3);
}

// Tells two kinds of absence apart. Without an interval both ends read "-"; an interval that lacks
// one end reads "open" there, so one with only a lower end gives its figure and then "open".
std::string IntervalEnd(const std::optional<ProfileInterval>& interval, bool lower) {
    if (!interval) return kNone;
    const std::optional<Real>& end = lower ? interval->lower : interval->upper;
    return end ? Figure(*end) : "open";
}

std::string DifferenceTable(const StudyComparison& comparison) {
    std::vector<TextRow> rows = {{kIndent + "model", "quantity", "difference", "value", "95% lower", "95% upper"}};
    for (const BinormalVariant variant : kVariants) {
        const VarianceComparison& family = FamilyOf(comparison, variant);
        for (const ConditionDifference& d : family.differences) {
            // Differences are labelled against the first condition: with conditions A, B and C,
            // index 2 reads "C - A". The index is checked by at(), which throws if it is out of
            // range; a negative one turns into a huge unsigned number and throws too.
            rows.push_back({kIndent + VarianceKey(variant), DifferenceKey(d.quantity),
                            OneLine(comparison.conditions.at(static_cast<std::size_t>(d.condition)) + " - " +
                                    comparison.conditions.front()),
                            Figure(d.value), IntervalEnd(d.interval, true), IntervalEnd(d.interval, false)});
        }
    }
    // A size of 1 means only the heading row is there, so the table is left out altogether instead
    // of showing bare headings.
    return rows.size() > 1 ? AlignedRows(rows, 3) : std::string();
}

std::string TestTable(const StudyComparison& comparison) {
    std::vector<TextRow> rows = {{kIndent + "model", "test", "G2", "df", "p"}};
    std::string notes;
    for (const NestedModelTest& test : comparison.tests) {
        const std::string name = std::string(JointModelKey(test.from)) + " -> " + JointModelKey(test.to);
        rows.push_back({kIndent + VarianceKey(test.variant), name, Figure(test.statistic), std::to_string(test.df),
                        Figure(test.p)});
        // The note repeats the variance and the test's name because it is printed below the table,
        // away from its row.
        if (!test.note.empty()) notes += kIndent + VarianceKey(test.variant) + " " + name + ": " + test.note + "\n";
    }
    return AlignedRows(rows, 2) + notes;
}

// A message of one or more lines after "not compared: ", each line on one
// line of the report and those after the first indented under it.
std::string NotCompared(const std::string& message) {
    std::string text = kIndent + "not compared: ";
    std::istringstream lines(message);
    bool first = true;
    // The flag is cleared in the loop's step, after the body, so the first line still sees it set.
    // The message "a", line break, "b" gives "  not compared: a" and then "    b" on its own line.
    for (std::string line; std::getline(lines, line); first = false) {
        text += (first ? "" : kIndent + kIndent) + OneLine(line) + "\n";
    }
    // An empty message never enters the loop, so the flag is still set and the line end has to be
    // added here.
    return first ? text + "\n" : text;
}

// The group's figures of one spread: n, mean, SD, SE, 95% lower and upper.
std::vector<std::string> SpreadCells(const Spread& spread) {
    // With n of 0 the mean shows as "-", whatever number the field holds.
    return {std::to_string(spread.n), spread.n > 0 ? Figure(spread.mean) : kNone, Figure(spread.sd), Figure(spread.se),
            Figure(spread.lower), Figure(spread.upper)};
}

// Appends the six spread cells after the labels already in the row. Their order must match the
// headings from "n" to "95% upper" in both tables of SummaryText that use it.
TextRow WithSpread(TextRow row, const Spread& spread) {
    for (std::string& cell : SpreadCells(spread)) row.push_back(std::move(cell));
    return row;
}

}  // namespace

std::string CompareText(const ParticipantComparison& participant) {
    std::string text = Heading(participant);
    // A failure ends the text after the reason. Past this line the comparison is dereferenced
    // without a test, so a participant without a failure must hold one.
    if (participant.failure) return text + NotCompared(participant.failure->message);
    const StudyComparison& comparison = *participant.comparison;
    return text + ModelTable(comparison) + EstimateTable(comparison) + DifferenceTable(comparison) +
           TestTable(comparison);
}

std::string CompareFailureText(const ParticipantComparison& participant) {
    FileFit fit = AsFileFit(participant);
    // Failed searches are added after the participant's own failure, if any. CompareText looks
    // only at that failure, so a model whose search failed still has its rows in the tables there.
    if (participant.comparison) {
        for (const auto& [variant, model] : FailedSearches(*participant.comparison)) {
            fit.failures.push_back(FileFailure{RunErrorKind::Numerical,
                                               std::string("the ") + VarianceKey(variant) + " " +
                                                   JointModelKey(model->name) +
                                                   " model's joint maximum was not reached: the search on the "
                                                   "shared values did not settle."});
        }
    }
    return FailureText(fit);
}

std::string SummaryText(const GroupSummary& summary) {
    std::string text =
        "Summary of the participants (conditions " + OneLine(JoinedText(summary.conditions, ", ")) + "):\n";
    std::vector<TextRow> quantities = {
        {kIndent + "model", "fit", "condition", "quantity", "n", "mean", "SD", "SE", "95% lower", "95% upper"}};
    // Names the participants left out of a quantity, gathered during the loop and printed under
    // the table, one line for each quantity that lacks some.
    std::string missing;
    for (const QuantitySummary& q : summary.quantities) {
        quantities.push_back(WithSpread(
            {kIndent + VarianceKey(q.variant), JointModelKey(q.model), OneLine(q.condition), SummaryKey(q.quantity)},
            q.spread));
        if (!q.missing.empty()) {
            missing += kIndent + "without " + VarianceKey(q.variant) + " " + JointModelKey(q.model) + " " +
                       SummaryKey(q.quantity) + " of " + OneLine(q.condition) + ": " +
                       OneLine(JoinedText(q.missing, ", ")) + "\n";
        }
    }
    text += AlignedRows(quantities, 4) + missing;
    std::vector<TextRow> pairs = {{kIndent + "model", "fit", "quantity", "paired difference", "n", "mean", "SD", "SE",
                                   "95% lower", "95% upper", "p"}};
    for (const PairedSummary& pair : summary.pairs) {
        TextRow row = WithSpread({kIndent + VarianceKey(pair.variant), JointModelKey(pair.model),
                                  SummaryKey(pair.quantity), OneLine(pair.to + " - " + pair.from)},
                                 pair.difference);
        // The p value is not part of the spread, so it is added last, under the eleventh heading:
        // four labels, six spread cells, then p.
        row.push_back(Figure(pair.p));
        pairs.push_back(std::move(row));
    }
    // The paired table appears only if there is at least one pair; the quantities and rejections
    // tables are written regardless.
    if (pairs.size() > 1) text += AlignedRows(pairs, 4);
    std::vector<TextRow> rejections = {{kIndent + "model", "test", "rejected at 5%", "tested", "untested"}};
    for (const RejectionSummary& r : summary.rejections) {
        rejections.push_back({kIndent + VarianceKey(r.variant),
                              std::string(JointModelKey(r.from)) + " -> " + JointModelKey(r.to),
                              std::to_string(r.rejected), std::to_string(r.tested),
                              OneLine(JoinedText(r.untested, ", "))});
    }
    text += AlignedRows(rejections, 2);
    for (const FailedParticipant& failed : summary.failed) {
        // The name is put through OneLine first because NotCompared splits its message at line
        // breaks; the failure is passed as it is, so its further lines are indented under the
        // first.
        text += NotCompared(OneLine(failed.name) + ": " + failed.failure);
    }
    return text;
}

}  // namespace quillon::cli
