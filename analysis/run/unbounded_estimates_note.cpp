/*
 * Puts into words which estimates have no finite value and which missing answers cause it. The
 * objective lists the unbounded parameters by their index in the fit's vector; the totals over the
 * table then explain mu_s and sigma_s, and the single rows explain their criteria. Noise answers
 * that are all alike are settled first, by one sentence that covers every estimate.
 */
#include "analysis/run/unbounded_estimates_note.h"

#include <algorithm>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/run/model_fit.h"
#include "toolkit/number_text.h"

namespace quillon {
namespace {

struct AnswerTotals {
    Real noiseYes = 0.0L;
    Real noiseNo = 0.0L;
    Real signalYes = 0.0L;
    Real signalNo = 0.0L;
};

AnswerTotals TotalsOf(const FitData& data) {
    AnswerTotals totals;
    for (int i = 1; i <= data.NData; ++i) {
        totals.noiseYes += data.YesNoise[i];
        totals.noiseNo += data.NoNoise[i];
        totals.signalYes += data.YesSignal[i];
        totals.signalNo += data.NoSignal[i];
    }
    return totals;
}

// "<cause>, so <subject> has no finite estimate (...)", or the plural.
std::string Sentence(const std::string& cause, const std::string& subject, bool plural) {
    return cause + ", so " + subject + (plural ? " have no finite estimates" : " has no finite estimate") +
           " (the likelihood keeps rising as " + (plural ? "they run" : "it runs") + " off).";
}

// "Row 3 has" / "Rows 2 and 5 have" / "Rows 2, 5 and 7 have".
std::string RowsHave(const std::vector<int>& rows) {
    return (rows.size() == 1 ? "Row " : "Rows ") + NumberList(rows) + (rows.size() == 1 ? " has" : " have");
}

// Rows 2 and 5 without YES give "Rows 2 and 5 have no YES answers, so their criteria have no
// finite estimates", followed by the reason in brackets.
std::string CriteriaSentence(const std::vector<int>& rows, const char* answer) {
    const bool plural = rows.size() > 1;
    return Sentence(RowsHave(rows) + " no " + answer + " answers", plural ? "their criteria" : "its criterion",
                    plural);
}

// The space goes only between sentences, so the note neither starts nor ends with one.
void Append(std::string& line, const std::string& sentence) {
    if (!line.empty()) line += ' ';
    line += sentence;
}

}  // namespace

std::string UnboundedEstimatesNote(const FitData& data, BinormalVariant variant) {
    const YesNoObjective objective(data, variant);
    const std::vector<int> unbounded = objective.unboundedParameters();
    if (unbounded.empty()) return "";
    const AnswerTotals totals = TotalsOf(data);
    // ReadCountTable refuses rows without Noise trials, so in a table it has read only one of the
    // two totals can be zero, and the other names the answer that was given.
    if (!(totals.noiseYes > 0.0L) || !(totals.noiseNo > 0.0L)) {
        // Criteria and mu_s can then shift together without bound.
        return std::string("Every Noise trial was answered ") + (totals.noiseYes > 0.0L ? "YES" : "NO") +
               ", so none of the estimates is finite (the likelihood keeps rising as they run off).";
    }
    auto listed = [&](int index) { return std::find(unbounded.begin(), unbounded.end(), index) != unbounded.end(); };
    std::string line;
    if (listed(1)) {
        // Index 2 is the parameter of sigma_s only where sigma_s is free; with equal variance it
        // is the criterion of row 1, hence the first test.
        const bool sigmaToo = objective.sigmaFree() && listed(2);
        // A listed mu_s is taken to mean that the Signal answers are all alike, so the YES total
        // alone picks the word.
        const std::string cause =
            std::string("Every Signal trial was answered ") + (totals.signalYes > 0.0L ? "YES" : "NO");
        Append(line, Sentence(cause, sigmaToo ? "mu_s and sigma_s" : "mu_s", sigmaToo));
    }
    // A criterion whose limit is positive runs upward, as in a row without YES; the remaining ones
    // lack NO. Sorting them first gives at most one sentence for each missing answer.
    std::vector<int> withoutYes;
    std::vector<int> withoutNo;
    for (int index : unbounded) {
        // With the first criterion at index 3, index 5 is row 3, while mu_s and sigma_s at 1 and 2
        // give -1 and 0 and are passed over.
        const int row = index - objective.firstCriterion() + 1;
        if (row < 1) continue;
        (RowCriterionLimit(data, row) > 0.0L ? withoutYes : withoutNo).push_back(row);
    }
    if (!withoutYes.empty()) Append(line, CriteriaSentence(withoutYes, "YES"));
    if (!withoutNo.empty()) Append(line, CriteriaSentence(withoutNo, "NO"));
    return line;
}

}  // namespace quillon
