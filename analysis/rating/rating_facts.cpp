#include "analysis/rating/rating_facts.h"

#include <algorithm>

#include "toolkit/number_text.h"

namespace quillon {

namespace {

bool OneCategory(const std::vector<Real>& categories) {
    return std::count_if(categories.begin(), categories.end(), [](Real n) { return n > 0.0L; }) < 2;
}

std::string OneCategoryNote(const RatingTable& table) {
    const char* tail = " fell into one rating category, so ";
    if (OneCategory(table.noiseCategories)) {
        return std::string("Every Noise trial") + tail +
               "none of the estimates is finite (the likelihood keeps rising as they run off).";
    }
    if (OneCategory(table.signalCategories)) {
        return std::string("Every Signal trial") + tail +
               "mu_s has no finite estimate (the likelihood keeps rising as it runs off).";
    }
    return "";
}

}  // namespace

TableFacts RatingTableFacts(const RatingTable& table, const RatingObjective& objective) {
    TableFacts facts;
    facts.runawayNote = OneCategoryNote(table);
    facts.ridgeReason = objective.parameterCount() > objective.independentRates() ? RidgeReason::MoreParameters
                                                                                   : RidgeReason::FlatDirection;
    const int firstCriterion = objective.firstCriterion();
    facts.nameCriteria = [&table, firstCriterion](const std::vector<int>& indices) {
        std::string rows;
        for (std::size_t i = 1; i < table.criterionOfRow.size(); ++i) {
            const int index = firstCriterion + table.criterionOfRow[i] - 1;
            if (table.criterionOfRow[i] == 0 || std::find(indices.begin(), indices.end(), index) == indices.end()) {
                continue;
            }
            rows += (rows.empty() ? "" : ", ") + IntToStr(static_cast<int>(i));
        }
        return rows.empty() ? std::string("criteria") : "criteria of rows " + rows;
    };
    facts.otherStartName = "from the shares of trials below each criterion";
    return facts;
}

}  // namespace quillon
