/*
 * Composes the whole message in Describe, because the RangeError base is constructed from it
 * before variant_ is set; the stored variant lets a handler tell which fit refused the table
 * without parsing text.
 */
#include "analysis/rating/too_many_criteria_error.h"

#include <string>

#include "toolkit/number_text.h"

namespace quillon {
namespace {

std::string Describe(BinormalVariant variant, int maxCriteria, int criteria) {
    const char* fit = variant == BinormalVariant::Equal ? "equal-variance" : "unequal-variance";
    return std::string("The ") + fit + " rating fit takes at most " + IntToStr(maxCriteria) +
           " criteria; the table has " + IntToStr(criteria) + ".";
}

}  // namespace

TooManyCriteriaError::TooManyCriteriaError(BinormalVariant variant, int maxCriteria, int criteria)
    : RangeError(Describe(variant, maxCriteria, criteria)), variant_(variant) {}

}  // namespace quillon
