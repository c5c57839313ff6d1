/*
 * Maps R's setting values onto the core's types.
 */
#include "settings.h"

#include <string>

namespace quillon::r {

api::ModelChoice ModelChoiceOf(SEXP model) {
    const std::string name = cpp11::as_cpp<std::string>(model);
    if (name == "rating") return api::ModelChoice::Rating;
    if (name == "both") return api::ModelChoice::Both;
    // "conditions" lands here, as does any other text not matched above.
    return api::ModelChoice::Conditions;
}

FitWay FitWayOf(SEXP way) {
    return cpp11::as_cpp<std::string>(way) == "minimiser" ? FitWay::Minimiser : FitWay::Direct;
}

// Below 2^53 a double holds whole numbers exactly, so the cast loses nothing.
std::uint64_t SeedOf(SEXP seed) { return static_cast<std::uint64_t>(cpp11::as_cpp<double>(seed)); }

}  // namespace quillon::r
