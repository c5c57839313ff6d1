#pragma once
// A study's tables as R hands them over: the count cells of every row
// (participant by participant, condition by condition), how many conditions
// each participant has, the rows of each table and the tables' conditions.

#include <cpp11.hpp>

#include <vector>

#include "analysis/study/study_comparison.h"

namespace quillon::r {

std::vector<std::vector<StudyTable>> ParticipantsOf(SEXP columns, SEXP conditionCounts, SEXP tableRows,
                                                    SEXP conditionNames);

}  // namespace quillon::r
