#pragma once
// Rating tables for the rating tests, with the reference values that
// tests/rating/reference_values.py computed for them (mpmath, 40 digits; see
// that script for the method).

#include "tests/support/reference_tables.h"

namespace quillon::test {

// Ratings 1 to 5 with Noise counts 30, 19, 8, 2, 1 and Signal counts 5, 6,
// 5, 12, 22, cumulated from the top: each row counts YES for the ratings
// above one boundary, the laxest boundary first. The same rows as
// examples/rating-five-categories.csv.
inline FitData FiveCategoryTable() {
    return TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {3, 57, 34, 16}, {1, 59, 22, 28}});
}

// The same trials with the strictest boundary first.
inline FitData FiveCategoryTableReversed() {
    return TableOf({{1, 59, 22, 28}, {3, 57, 34, 16}, {11, 49, 39, 11}, {30, 30, 45, 5}});
}

// Rows 2 and 3 have the same YES/Noise: the Noise category between their
// criteria is empty (Noise 30, 19, 0, 10, 1; Signal 5, 6, 5, 12, 22).
inline FitData EmptyNoiseCategoryTable() {
    return TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {11, 49, 34, 16}, {1, 59, 22, 28}});
}

}  // namespace quillon::test
