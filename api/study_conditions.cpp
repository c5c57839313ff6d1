/*
 * Holds every participant to the conditions of the first one accepted and puts later ones in that
 * order. Check compares the names in both directions before it moves any table, so a refused
 * participant's lists are left as they were. The reference is kept between calls, so the order of
 * the calls decides whose conditions count.
 */
#include "api/study_conditions.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "toolkit/quoted_text.h"

namespace quillon::api {
namespace {

// "the condition \"a\"" or "the conditions \"a\", \"b\"".
std::string ConditionsText(const std::vector<std::string>& conditions) {
    std::string text = conditions.size() == 1 ? "the condition " : "the conditions ";
    for (std::size_t k = 0; k < conditions.size(); ++k) text += (k > 0 ? ", " : "") + QuotedText(conditions[k]);
    return text;
}

// Those of `conditions` that are not in `others`.
std::vector<std::string> Without(const std::vector<std::string>& conditions, const std::vector<std::string>& others) {
    std::vector<std::string> left;
    for (const std::string& condition : conditions) {
        if (std::find(others.begin(), others.end(), condition) == others.end()) left.push_back(condition);
    }
    return left;
}

}  // namespace

std::optional<std::string> StudyConditions::Check(const std::string& name, std::vector<std::string>& conditions,
                                                  std::vector<StudyTable>& tables) {
    if (conditions.size() < 2) {
        return "this participant has only " + ConditionsText(conditions) + "; a comparison needs two or more";
    }
    // Empty means not yet set: shorter lists have returned above, so a stored reference has at
    // least two names.
    if (reference_.empty()) {
        reference_ = conditions;
        referenceName_ = name;
        return std::nullopt;
    }
    const std::string other = "participant " + QuotedText(referenceName_);
    // Extra names are reported before missing ones: with the reference a, b, a participant with a,
    // c is refused for c, and b is not mentioned.
    if (const std::vector<std::string> extra = Without(conditions, reference_); !extra.empty()) {
        return "this participant has " + ConditionsText(extra) + ", which " + other +
               " has not; every participant must have the same conditions";
    }
    if (const std::vector<std::string> missing = Without(reference_, conditions); !missing.empty()) {
        return "this participant lacks " + ConditionsText(missing) + ", which " + other + " has";
    }
    // Tables are found by their own condition name, not by position, so `tables` must name the
    // same conditions as `conditions`. Tables b, a under the reference a, b come out as a, b.
    std::vector<StudyTable> ordered;
    for (const std::string& condition : reference_) {
        const auto table = std::find_if(tables.begin(), tables.end(),
                                        [&](const StudyTable& t) { return t.condition == condition; });
        ordered.push_back(std::move(*table));
    }
    tables = std::move(ordered);
    conditions = reference_;
    return std::nullopt;
}

}  // namespace quillon::api
