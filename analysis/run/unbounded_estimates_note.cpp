/*
 * Puts the objective's list of unbounded parameters into words. The objective alone decides which
 * parameters are listed; the counts only choose the wording. One-answer Noise trials end the work
 * with a single sentence, otherwise mu_s (with sigma_s) comes first and then the criteria, grouped
 * by the answer their rows lack.
 */
#include "analysis/run/unbounded_estimates_note.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/run/model_fit.h"
#include "toolkit/number_text.h"

namespace quillon {
namespace {

// A zero beside a positive partner means that every trial of that kind got the other answer.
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

// The answer every trial of a kind was given.
Sentence Answer(Real yes) { return Words(yes > 0.0L ? "YES" : "NO"); }

// Callers pass at least one row; an empty list would get the plural wording.
Sentence CriteriaSentence(const std::vector<int>& rows, const char* answer) {
    const SentencePattern pattern =
        rows.size() == 1
            ? QUILLON_SENTENCE("Account", "Row %1 has no %2 answers, so its criterion has no finite estimate (the "
                                          "likelihood keeps rising as it runs off).")
            : QUILLON_SENTENCE("Account", "Rows %1 have no %2 answers, so their criteria have no finite estimates "
                                          "(the likelihood keeps rising as they run off).");
    return Said(pattern, {NumberList(rows), Words(answer)});
}

}  // namespace

std::optional<Sentence> UnboundedEstimatesNote(const FitData& data, BinormalVariant variant) {
    const YesNoObjective objective(data, variant);
    const std::vector<int> unbounded = objective.unboundedParameters();
    if (unbounded.empty()) return std::nullopt;
    const AnswerTotals totals = TotalsOf(data);
    // Has to come before the test of index 1, which puts mu_s down to the Signal trials. With
    // Noise YES counts 0 and 0, noiseYes is 0 and the sentence says NO.
    if (!(totals.noiseYes > 0.0L) || !(totals.noiseNo > 0.0L)) {
        // Criteria and mu_s can then shift together without bound.
        return Said(QUILLON_SENTENCE("Account", "Every Noise trial was answered %1, so none of the estimates is "
                                                "finite (the likelihood keeps rising as they run off)."),
                    {Answer(totals.noiseYes)});
    }
    auto listed = [&](int index) { return std::find(unbounded.begin(), unbounded.end(), index) != unbounded.end(); };
    std::optional<Sentence> note;
    auto add = [&note](Sentence sentence) { note = note ? Together(*note, std::move(sentence)) : std::move(sentence); };
    if (listed(1)) {
        // Index 2 is sigma_s only where sigma is free; in the equal-variance fit it is row 1's
        // criterion.
        const SentencePattern pattern =
            objective.sigmaFree() && listed(2)
                ? QUILLON_SENTENCE("Account", "Every Signal trial was answered %1, so mu_s and sigma_s have no finite "
                                              "estimates (the likelihood keeps rising as they run off).")
                : QUILLON_SENTENCE("Account", "Every Signal trial was answered %1, so mu_s has no finite estimate "
                                              "(the likelihood keeps rising as it runs off).");
        add(Said(pattern, {Answer(totals.signalYes)}));
    }
    // Rows are split by the sign of their criterion's limit: above 0 the row has no YES answers,
    // otherwise no NO answers.
    std::vector<int> withoutYes;
    std::vector<int> withoutNo;
    for (int index : unbounded) {
        // With sigma_s free the first criterion is index 3, so index 5 gives row 3, while mu_s and
        // sigma_s give -1 and 0 and are skipped.
        const int row = index - objective.firstCriterion() + 1;
        if (row < 1) continue;
        (RowCriterionLimit(data, row) > 0.0L ? withoutYes : withoutNo).push_back(row);
    }
    if (!withoutYes.empty()) add(CriteriaSentence(withoutYes, "YES"));
    if (!withoutNo.empty()) add(CriteriaSentence(withoutNo, "NO"));
    return note;
}

}  // namespace quillon
