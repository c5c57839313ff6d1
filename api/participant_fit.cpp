/*
 * Gives each participant either a comparison or a recorded failure, so a table the fits refuse
 * does not stop the participants after it. One CompareSettings serves a whole list of
 * participants, which RunInOrder spreads over its workers while it hands results back in list
 * order.
 */
#include "api/participant_fit.h"

#include <cstddef>

#include "analysis/study/study_error.h"
#include "api/fit_seeds.h"
#include "api/ordered_jobs.h"

namespace quillon::api {

CompareSettings CompareSettingsFor(ModelChoice model, FitWay way, const std::optional<std::uint64_t>& seed) {
    CompareSettings settings;
    settings.design = model == ModelChoice::Rating ? StudyDesign::Rating : StudyDesign::Conditions;
    settings.way = way;
    settings.seed = FitSeed(seed, BinormalVariant::Equal);
    return settings;
}

ParticipantResult CompareParticipant(const std::vector<StudyTable>& tables, const CompareSettings& settings) {
    ParticipantResult participant;
    try {
        participant.comparison = CompareConditions(tables, settings);
    } catch (const StudyError& error) {
        // Kept apart from the general errors: the message is used as it stands, under
        // InvalidTable, without DescribeRunError.
        participant.failure = Failure{RunErrorKind::InvalidTable, error.what()};
    } catch (const QuillonError& error) {
        const RunError described = DescribeRunError(error);
        participant.failure = Failure{described.kind, described.message};
    }
    return participant;
}

void CompareParticipants(const std::vector<std::vector<StudyTable>>& participants, const CompareSettings& settings,
                         int jobs, const std::function<void(ParticipantResult&)>& emit) {
    std::size_t next = 0;
    RunInOrder<const std::vector<StudyTable>*, ParticipantResult>(
        [&]() -> std::optional<const std::vector<StudyTable>*> {
            // Runs on the calling thread only, so `next` needs no lock. The items point into
            // `participants`, which must stay unchanged until RunInOrder returns.
            if (next == participants.size()) return std::nullopt;
            return &participants[next++];
        },
        jobs, [&](const std::vector<StudyTable>*& tables) { return CompareParticipant(*tables, settings); }, emit);
}

}  // namespace quillon::api
