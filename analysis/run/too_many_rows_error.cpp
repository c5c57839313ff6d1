#include "analysis/run/too_many_rows_error.h"

namespace quillon {
namespace {

std::string Describe(BinormalVariant variant, int maxRows, int rows) {
    const char* fit = variant == BinormalVariant::Equal ? "equal-variance" : "unequal-variance";
    return std::string("The ") + fit + " fit takes at most " + std::to_string(maxRows) +
           " rows; the table has " + std::to_string(rows) + ".";
}

}  // namespace

TooManyRowsError::TooManyRowsError(BinormalVariant variant, int maxRows, int rows)
    : RangeError(Describe(variant, maxRows, rows)), variant_(variant) {}

}  // namespace quillon
