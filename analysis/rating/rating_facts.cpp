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
    // Rating categories cannot be told apart by row; the sentence names none.
    facts.separatedRows = [](const RealVector&) { return std::string(); };
    facts.otherStartName = "from the shares of trials below each criterion";
    return facts;
}

}  // namespace quillon
