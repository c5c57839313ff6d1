#pragma once
// Which analyses of a table a front end asks for.

namespace quillon::api {

enum class ModelChoice {
    Conditions,  // every row its own condition: the product of binomials
    Rating,      // the rows as the criteria of one rating experiment: the multinomial
    Both,
};

inline bool IncludesConditions(ModelChoice model) { return model != ModelChoice::Rating; }
inline bool IncludesRating(ModelChoice model) { return model != ModelChoice::Conditions; }

}  // namespace quillon::api
