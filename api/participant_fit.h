#pragma once
// The conditions of participants compared by joint fits, as every front end
// asks for it: each participant's comparison or why there is none, and the
// group summarised.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/study/group_summary.h"
#include "analysis/study/study_comparison.h"
#include "api/analyses.h"
#include "api/failure.h"

namespace quillon::api {

// The design and way of a comparison: the rating design for
// ModelChoice::Rating, else the conditions design; seeded from `seed` as
// the equal-variance fit of a table (FitSeed; none: the clock).
CompareSettings CompareSettingsFor(ModelChoice model, FitWay way, const std::optional<std::uint64_t>& seed);

struct ParticipantResult {
    // Every model fitted and compared (StudyComparison: per variance the
    // tables' own classes, the joint models with their −log L, AIC, BIC, G²
    // and estimates per condition, the differences with their profile
    // intervals; the nested models' tests); empty with a failure.
    std::optional<StudyComparison> comparison;
    // Why not: a table the fits refuse (InvalidTable, naming its
    // condition), too many rows, or a fit's numerical error.
    std::optional<Failure> failure;
};

// Compares the tables of one participant, its conditions in order.
ParticipantResult CompareParticipant(const std::vector<StudyTable>& tables, const CompareSettings& settings);

// Compares `participants` up to `jobs` at a time, handing each result to
// `emit` in their order on the calling thread.
void CompareParticipants(const std::vector<std::vector<StudyTable>>& participants, const CompareSettings& settings,
                         int jobs, const std::function<void(ParticipantResult&)>& emit);

}  // namespace quillon::api
