/*
 * Gathers, from the counts and the model variant, what the account of a fit needs to know about
 * the likelihood's edges. The objective's list of unbounded parameters and the separation test
 * decide first whether the estimates run off. Only where they do not, and sigma_s is free, are the
 * edges of a growing and a floored sigma_s looked at.
 */
#include "analysis/rating/rating_facts.h"

#include <algorithm>

#include "analysis/rating/rating_boundary.h"

namespace quillon {

namespace {

// Every parameter runs off when the Noise trials all fell into one
// category, mu_s (and sigma_s) when the Signal trials did.
std::optional<Sentence> OneCategoryNote(const RatingObjective& objective) {
    const std::vector<int> unbounded = objective.unboundedParameters();
    if (static_cast<int>(unbounded.size()) == objective.parameterCount()) {
        return Said(QUILLON_SENTENCE("Account", "Every Noise trial fell into one rating category, so none of the "
                                                "estimates is finite (the likelihood keeps rising as they run off)."));
    }
    // Index 1 is mu_s. The full list holds it too, so the test for all parameters has to come
    // first.
    if (std::find(unbounded.begin(), unbounded.end(), 1) != unbounded.end()) {
        return Said(QUILLON_SENTENCE("Account", "Every Signal trial fell into one rating category, so mu_s has no "
                                                "finite estimate (the likelihood keeps rising as it runs off)."));
    }
    // A list with only end criteria in it gets no note here.
    return std::nullopt;
}

}  // namespace

TableFacts RatingTableFacts(const RatingTable& table, const RatingObjective& objective) {
    TableFacts facts;
    const std::vector<int> unbounded = objective.unboundedParameters();
    const bool locationRunsOff = std::find(unbounded.begin(), unbounded.end(), 1) != unbounded.end();
    if (RatingSeparated(table)) {
        facts.separationPoint = RatingSeparationPoint(table, objective);
    } else if (locationRunsOff) {
        // The Noise trials in one inner category with sigma_s free: every
        // estimate runs off as the line turns flat.
        facts.separationPoint = RatingSigmaGrowthPoint(table);
    }
    facts.separated = locationRunsOff || facts.separationPoint.has_value();
    if (objective.sigmaFree() && !facts.separated) {
        facts.sigmaGrowthInfimum = RatingSigmaGrowthInfimum(table);
        // The point exists only along with the infimum, as for Noise 4, 3, 6 and Signal 2, 0, 5,
        // whose middle category holds no Signal trials.
        if (facts.sigmaGrowthInfimum) facts.sigmaGrowthPoint = RatingSigmaGrowthPoint(table);
        facts.floorStart = RatingFloorStart(table);
    }
    facts.runawayNote = OneCategoryNote(objective);
    facts.ridgeReason = objective.parameterCount() > objective.independentRates() ? RidgeReason::MoreParameters
                                                                                   : RidgeReason::FlatDirection;
    facts.otherStartName = Said(QUILLON_SENTENCE("Account", "from the shares of trials below each criterion"));
    return facts;
}

}  // namespace quillon
