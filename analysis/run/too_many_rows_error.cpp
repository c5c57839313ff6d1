/*
 * Builds the messages for a table too long for a fit's parameter vector. One constructor takes a
 * single fit's limit from its caller; the other works out both limits from the vector's size.
 */
#include "analysis/run/too_many_rows_error.h"

namespace quillon {
namespace {

Sentence Describe(BinormalVariant variant, int maxRows, int rows) {
    const SentencePattern pattern =
        variant == BinormalVariant::Equal
            ? QUILLON_SENTENCE("Table", "The equal-variance fit takes at most %1 rows; the table has %2.")
            : QUILLON_SENTENCE("Table", "The unequal-variance fit takes at most %1 rows; the table has %2.");
    return Said(pattern, {Words(std::to_string(maxRows)), Words(std::to_string(rows))});
}

// Each row takes one criterion slot, so a limit is the vector's size less the slots ahead of the
// first criterion, which in the unequal-variance fit include sigma_s.
Sentence DescribeBoth(int rows) {
    return Said(QUILLON_SENTENCE("Table", "The equal-variance fit takes at most %1 rows and the unequal-variance fit "
                                          "at most %2; the table has %3."),
                {Words(std::to_string(kMaxVariables - kEqualCriteriaOffset)),
                 Words(std::to_string(kMaxVariables - kUnequalCriteriaOffset)), Words(std::to_string(rows))});
}

}  // namespace

TooManyRowsError::TooManyRowsError(BinormalVariant variant, int maxRows, int rows)
    : RangeError(Describe(variant, maxRows, rows)), variant_(variant) {}

TooManyRowsError::TooManyRowsError(int rows) : RangeError(DescribeBoth(rows)), variant_(BinormalVariant::Equal) {}

}  // namespace quillon
