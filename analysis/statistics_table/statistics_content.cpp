/*
 * Starts from the conditions analysis alone and puts the rating analysis beside it only once that
 * has succeeded, so a table that does not qualify, or a QuillonError, changes nothing but the
 * note.
 */
#include "analysis/statistics_table/statistics_content.h"

#include "toolkit/errors.h"

namespace quillon {

StatisticsContent StatisticsOfRun(const FitData& data, const RunStatistics& conditions, const FitSettings& ratingEqual,
                                  const FitSettings& ratingUnequal) {
    // A table of one analysis needs no titles over its columns.
    StatisticsContent content{data, {{std::nullopt, conditions}}, std::nullopt, {}};
    try {
        RatingOutcome rating = AnalyseRating(data, ratingEqual, ratingUnequal);
        if (!rating.analysis) {
            content.note = rating.notRatingReason;
            return content;
        }
        content.analyses = {{kConditionsTitle, conditions}, {kRatingTitle, rating.analysis->statistics}};
        content.note = Said(kDesignNote);
        // Moved last, because the columns above still read its statistics.
        content.rating = std::move(rating.analysis);
    } catch (const QuillonError& error) {
        // Exceptions of other types pass on to the caller.
        content.note = Said(kRatingFailure, {error.told()});
    }
    return content;
}

}  // namespace quillon
