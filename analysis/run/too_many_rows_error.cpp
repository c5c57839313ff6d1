/*
 * Words the error for a table that is too long, either for one fit, with the limit its caller
 * passes, or for both fits at once. The finished text goes to the RangeError base, so handlers of
 * that type catch this error too.
 */
#include "analysis/run/too_many_rows_error.h"

namespace quillon {
namespace {

const char* FitName(BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? "equal-variance" : "unequal-variance";
}

std::string Describe(BinormalVariant variant, int maxRows, int rows) {
    return std::string("The ") + FitName(variant) + " fit takes at most " + std::to_string(maxRows) +
           " rows; the table has " + std::to_string(rows) + ".";
}

// Each limit is the vector's capacity less the slots before the criteria. The unequal-variance fit
// takes one row fewer, since it also holds a parameter for sigma_s.
std::string DescribeBoth(int rows) {
    return std::string("The ") + FitName(BinormalVariant::Equal) + " fit takes at most " +
           std::to_string(kMaxVariables - kEqualCriteriaOffset) + " rows and the " + FitName(BinormalVariant::Unequal) +
           " fit at most " + std::to_string(kMaxVariables - kUnequalCriteriaOffset) + "; the table has " +
           std::to_string(rows) + ".";
}

}  // namespace

TooManyRowsError::TooManyRowsError(BinormalVariant variant, int maxRows, int rows)
    : RangeError(Describe(variant, maxRows, rows)), variant_(variant) {}

TooManyRowsError::TooManyRowsError(int rows) : RangeError(DescribeBoth(rows)), variant_(BinormalVariant::Equal) {}

}  // namespace quillon
