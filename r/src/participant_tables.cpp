/*
 * Cuts the flat columns of cells back into tables, nested by participant and then by condition.
 */
#include "participant_tables.h"

#include <string>
#include <utility>

#include "model/count_row.h"

namespace quillon::r {

std::vector<std::vector<StudyTable>> ParticipantsOf(SEXP columns, SEXP conditionCounts, SEXP tableRows,
                                                    SEXP conditionNames) {
    const cpp11::list list(columns);
    std::vector<cpp11::strings> cells;
    for (int c = 0; c < kCountColumns; ++c) cells.emplace_back(list[c]);
    const cpp11::integers perParticipant(conditionCounts);
    const cpp11::integers rows(tableRows);
    const cpp11::strings names(conditionNames);
    std::vector<std::vector<StudyTable>> participants(static_cast<std::size_t>(perParticipant.size()));
    // Both counters run on across participants and are not reset: with condition counts 2 and 1
    // and table rows 3, 2 and 4, the second participant's only table is number 2 and starts at row
    // 5. The condition counts must therefore add up to the number of tables, and the table rows to
    // the length of the columns.
    R_xlen_t table = 0;
    R_xlen_t row = 0;
    for (std::size_t p = 0; p < participants.size(); ++p) {
        for (int k = 0; k < perParticipant[static_cast<R_xlen_t>(p)]; ++k, ++table) {
            StudyTable study{std::string(names[table]), {}};
            for (int i = 0; i < rows[table]; ++i, ++row) {
                CountRow counts;
                for (int c = 0; c < kCountColumns; ++c) counts[c] = std::string(cells[c][row]);
                study.counts.push_back(std::move(counts));
            }
            participants[p].push_back(std::move(study));
        }
    }
    return participants;
}

}  // namespace quillon::r
