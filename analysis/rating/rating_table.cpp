#include "analysis/rating/rating_table.h"

#include <limits>

#include "toolkit/number_text.h"

namespace quillon {

namespace {

// -1, 0 or +1 as YES falls, stays or rises from one row to the next.
int StepDirection(Real from, Real to) {
    return (to > from) - (to < from);
}

Sentence Row(int row) { return RowList({row}); }

Sentence Count(Real count) { return Words(IntToStr(static_cast<long long>(count))); }

// Why the rows do not share their totals of one kind of trial; empty if they do.
std::optional<Sentence> UnequalTotal(const std::vector<Real>& yes, const std::vector<Real>& no, int rows, bool noise) {
    const Real first = yes[1] + no[1];
    for (int i = 2; i <= rows; ++i) {
        const Real total = yes[i] + no[i];
        if (total != first) {
            const SentencePattern pattern =
                noise ? QUILLON_SENTENCE("Rating", "Not rating data: %1 has %2 Noise trials and row 1 has %3; the rows "
                                                   "of a rating experiment count the same trials.")
                      : QUILLON_SENTENCE("Rating", "Not rating data: %1 has %2 Signal trials and row 1 has %3; the "
                                                   "rows of a rating experiment count the same trials.");
            return Said(pattern, {Row(i), Count(total), Count(first)});
        }
    }
    return std::nullopt;
}

// The direction of the YES counts down the rows (-1 falling, +1 rising, 0
// all rows equal), or the reason there is none.
struct Direction {
    int sign = 0;
    std::optional<Sentence> reason;
};

Direction DirectionDownTheRows(const FitData& data) {
    Direction direction;
    int setAt = 0;  // the row where the direction showed first
    for (int i = 2; i <= data.NData; ++i) {
        const int noise = StepDirection(data.YesNoise[i - 1], data.YesNoise[i]);
        const int signal = StepDirection(data.YesSignal[i - 1], data.YesSignal[i]);
        if (noise * signal < 0) {
            direction.reason = Said(QUILLON_SENTENCE("Rating", "Not rating data: from %1 to %2 YES/Noise and "
                                                               "YES/Signal change in opposite directions."),
                                    {Row(i - 1), Row(i)});
            return direction;
        }
        const int step = noise != 0 ? noise : signal;
        if (step == 0) continue;
        if (direction.sign == 0) {
            direction.sign = step;
            setAt = i;
        } else if (step != direction.sign) {
            const SentencePattern pattern =
                direction.sign > 0
                    ? QUILLON_SENTENCE("Rating", "Not rating data: the YES counts rise from %1 to %2 but fall from %3 "
                                                 "to %4.")
                    : QUILLON_SENTENCE("Rating", "Not rating data: the YES counts fall from %1 to %2 but rise from %3 "
                                                 "to %4.");
            direction.reason = Said(pattern, {Row(setAt - 1), Row(setAt), Row(i - 1), Row(i)});
            return direction;
        }
    }
    return direction;
}

// The category counts of one kind of trial from its YES counts, which fall
// with the rank of the criterion: below the lowest criterion the NO answers
// of its row, between two criteria the trials YES at the lower one and NO at
// the higher one, above the highest its YES answers.
std::vector<Real> CategoryCounts(const RatingTable& table, const std::vector<Real>& yesOfCriterion, Real total) {
    const int d = table.criterionCount;
    std::vector<Real> categories(static_cast<std::size_t>(d) + 1);
    categories[0] = total - yesOfCriterion[table.criterionAtRank(1)];
    for (int r = 1; r < d; ++r) {
        categories[r] = yesOfCriterion[table.criterionAtRank(r)] - yesOfCriterion[table.criterionAtRank(r + 1)];
    }
    categories[d] = yesOfCriterion[table.criterionAtRank(d)];
    return categories;
}

bool EmptyCategory(const RatingTable& table, int category) {
    return !(table.noiseCategories[category] > 0.0L) && !(table.signalCategories[category] > 0.0L);
}

// Leaves the criterion of the given rank out of the table, its rows at
// `limit`, and the empty category beside it merged with the other neighbour.
// Returns the table rows that stood for it.
std::vector<int> MergeEndCategory(RatingTable& table, int rank, Real limit) {
    const int gone = table.criterionAtRank(rank);
    const int category = rank == 1 ? 0 : table.criterionCount;
    std::vector<int> rows;
    for (std::size_t i = 1; i < table.criterionOfRow.size(); ++i) {
        int& criterion = table.criterionOfRow[i];
        if (criterion == gone) {
            criterion = 0;
            table.limitOfRow[i] = limit;
            rows.push_back(static_cast<int>(i));
        } else if (criterion > gone) {
            --criterion;
        }
    }
    table.noiseCategories.erase(table.noiseCategories.begin() + category);
    table.signalCategories.erase(table.signalCategories.begin() + category);
    --table.criterionCount;
    return rows;
}

Sentence LowestMergeSentence(const std::vector<int>& rows) {
    return Said(QUILLON_SENTENCE("Account", "The lowest rating category has no trials of either kind, so it is merged "
                                            "with its neighbour and the criterion of %1 lies at -INF."),
                {RowList(rows)});
}

Sentence HighestMergeSentence(const std::vector<int>& rows) {
    return Said(QUILLON_SENTENCE("Account", "The highest rating category has no trials of either kind, so it is "
                                            "merged with its neighbour and the criterion of %1 lies at +INF."),
                {RowList(rows)});
}

// Merges each end category that no trial fell into, as long as a criterion
// remains to be fitted.
void MergeEmptyEnds(RatingTable& table) {
    std::optional<Sentence> note;
    if (table.criterionCount > 1 && EmptyCategory(table, 0)) {
        note = LowestMergeSentence(MergeEndCategory(table, 1, -std::numeric_limits<Real>::infinity()));
    }
    if (table.criterionCount > 1 && EmptyCategory(table, table.criterionCount)) {
        const Sentence highest = HighestMergeSentence(
            MergeEndCategory(table, table.criterionCount, std::numeric_limits<Real>::infinity()));
        note = note ? Together(*note, highest) : highest;
    }
    table.mergeNote = note;
}

}  // namespace

int RatingTable::criterionAtRank(int rank) const {
    return criteriaRise ? rank : criterionCount + 1 - rank;
}

RatingRecognition RecogniseRating(const FitData& data) {
    RatingRecognition recognition;
    const int rows = data.NData;
    if (rows < 2) {
        recognition.reason = Said(QUILLON_SENTENCE("Rating", "Not rating data: a rating table has at least two rows."));
        return recognition;
    }
    recognition.reason = UnequalTotal(data.YesNoise, data.NoNoise, rows, true);
    if (!recognition.reason) recognition.reason = UnequalTotal(data.YesSignal, data.NoSignal, rows, false);
    if (recognition.reason) return recognition;
    const Direction direction = DirectionDownTheRows(data);
    if (direction.reason) {
        recognition.reason = direction.reason;
        return recognition;
    }
    if (direction.sign == 0) {
        recognition.reason = Said(QUILLON_SENTENCE(
            "Rating", "Not rating data: every row has the same counts, so there is only one criterion."));
        return recognition;
    }

    RatingTable table;
    table.criteriaRise = direction.sign < 0;
    table.criterionOfRow.assign(static_cast<std::size_t>(rows) + 1, 0);
    // Per criterion (from 1), the YES counts of its rows.
    std::vector<Real> noiseYes{0.0L};
    std::vector<Real> signalYes{0.0L};
    for (int i = 1; i <= rows; ++i) {
        const bool repeat = i > 1 && data.YesNoise[i] == data.YesNoise[i - 1] && data.YesSignal[i] == data.YesSignal[i - 1];
        if (!repeat) {
            ++table.criterionCount;
            noiseYes.push_back(data.YesNoise[i]);
            signalYes.push_back(data.YesSignal[i]);
        }
        table.criterionOfRow[static_cast<std::size_t>(i)] = table.criterionCount;
    }
    table.noiseCategories = CategoryCounts(table, noiseYes, data.YesNoise[1] + data.NoNoise[1]);
    table.signalCategories = CategoryCounts(table, signalYes, data.YesSignal[1] + data.NoSignal[1]);
    table.limitOfRow.assign(static_cast<std::size_t>(rows) + 1, 0.0L);
    MergeEmptyEnds(table);
    recognition.table = table;
    return recognition;
}

}  // namespace quillon
