#include "analysis/run/yes_no_facts.h"

#include <algorithm>

#include "analysis/run/model_fit.h"
#include "analysis/run/unbounded_estimates_note.h"
#include "analysis/run/yes_no_boundary.h"
#include "toolkit/number_text.h"

namespace quillon {

namespace {

// The rows whose criterion stays finite: those with both YES and NO answers.
std::vector<int> FittedRows(const FitData& data) {
    std::vector<int> rows;
    for (int i = 1; i <= data.NData; ++i) {
        if (!RowCriterionLimit(data, i)) rows.push_back(i);
    }
    return rows;
}

// Whether rows i and j have the same false-alarm and the same hit rate.
// Counts up to 2^31 multiply exactly in a 64-bit significand.
bool SameRates(const FitData& d, int i, int j) {
    return d.YesNoise[i] * (d.YesNoise[j] + d.NoNoise[j]) == d.YesNoise[j] * (d.YesNoise[i] + d.NoNoise[i]) &&
           d.YesSignal[i] * (d.YesSignal[j] + d.NoSignal[j]) == d.YesSignal[j] * (d.YesSignal[i] + d.NoSignal[i]);
}

RidgeReason RidgeReasonOf(const YesNoObjective& objective, const FitData& data) {
    const std::vector<int> rows = FittedRows(data);
    const int rowCount = static_cast<int>(rows.size());
    // Two rates per fitted row; one criterion per row and mu_s (and sigma_s).
    if (rowCount + objective.firstCriterion() - 1 > 2 * rowCount) return RidgeReason::MoreParameters;
    const bool identical = std::all_of(rows.begin(), rows.end(), [&](int i) { return SameRates(data, i, rows[0]); });
    return objective.sigmaFree() && identical ? RidgeReason::IdenticalRows : RidgeReason::FlatDirection;
}

}  // namespace

TableFacts YesNoTableFacts(const FitData& data, BinormalVariant variant) {
    const YesNoObjective objective(data, variant);
    TableFacts facts;
    facts.runawayNote = UnboundedEstimatesNote(data, variant);
    facts.ridgeReason = RidgeReasonOf(objective, data);
    const std::vector<int> separated = SeparatedRows(data);
    // Every trial of a kind with one answer leaves mu_s without a finite
    // value whatever the rows do; the zero cells' note says so.
    const std::vector<int> unbounded = objective.unboundedParameters();
    facts.separated = !separated.empty() || std::find(unbounded.begin(), unbounded.end(), 1) != unbounded.end();
    if (!separated.empty()) facts.separatedRows = RowList(separated);
    if (std::find(unbounded.begin(), unbounded.end(), 1) != unbounded.end()) {
        facts.separationPoint = OneAnswerPoint(data, variant);
    }
    if (objective.sigmaFree() && !facts.separated) {
        facts.sigmaGrowthInfimum = SigmaGrowthInfimum(data);
        facts.sigmaGrowthPoint = SigmaGrowthPoint(data);
        facts.floorStart = FloorStart(data);
    }
    facts.otherStartName = Said(QUILLON_SENTENCE("Account", "from the rows' deviates"));
    return facts;
}

}  // namespace quillon
