#pragma once
// A count table read as one rating experiment. In a rating experiment every
// row counts the same Noise and Signal trials, cumulated at successive
// confidence levels: row i's YES counts are the trials rated above its
// criterion. Such rows are not independent conditions; the differences of
// adjacent rows are the counts of the rating categories between the
// criteria, and the categories of one kind of trial form one multinomial.
//
// A table qualifies when it has at least two rows, every row has the same
// Noise total and the same Signal total, and both YES counts change in one
// direction down the rows (never against it; a step may leave one or both
// unchanged). A step that leaves one count unchanged gives that kind of trial
// an empty category. A row equal to the one above it adds no category at
// all: both rows stand for the same criterion, whose estimate they share.
// A category at either end of the scale that neither kind of trial used
// would send the criterion beside it off to ±∞; it is merged with its
// neighbour and that criterion left out of the fit.

#include <optional>
#include <string>
#include <vector>

#include "model/fit_data.h"
#include "toolkit/real.h"
#include "toolkit/sentence.h"

namespace quillon {

struct RatingTable {
    // The number of distinct criteria (rows less repeats of the row above).
    int criterionCount = 0;
    // Per table row (indexed 1..N like FitData; element 0 unused), the
    // criterion 1..criterionCount it stands for; criteria are numbered down
    // the table. 0 for a row whose criterion was merged away (limitOfRow).
    std::vector<int> criterionOfRow;
    // Per table row, ±∞ where the rating category at an end of the scale
    // had no trials of either kind and was merged with its neighbour: the
    // criterion between them lies at that limit (-∞ below every trial, +∞
    // above every trial); 0 for every other row.
    std::vector<Real> limitOfRow;
    // Which empty categories were merged, and where that leaves the rows'
    // criteria, in one sentence; empty when none was.
    std::optional<Sentence> mergeNote;
    // True when the YES counts fall down the rows, so that the criteria rise;
    // false for the reverse order.
    bool criteriaRise = true;
    // The counts of the rating categories, the lowest category (the trials
    // below every criterion: the NO answers at the laxest criterion) first,
    // criterionCount + 1 of each.
    std::vector<Real> noiseCategories;
    std::vector<Real> signalCategories;

    // The criterion with `rank` - 1 criteria below it (rank 1..criterionCount):
    // category r lies between the criteria of ranks r and r + 1.
    int criterionAtRank(int rank) const;
};

// Either the table as rating data, or the sentence that says why it is not.
struct RatingRecognition {
    std::optional<RatingTable> table;
    std::optional<Sentence> reason;  // none when the table qualifies
};

RatingRecognition RecogniseRating(const FitData& data);

}  // namespace quillon
