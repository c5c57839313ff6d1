#pragma once
// Random studies: random tables as the conditions of one participant.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/study/study_comparison.h"

namespace quillon {

// Small studies of few rows, the shapes random tables give (zero cells,
// rates of 0 and 1, tiny and huge counts): 2 to 4 conditions of 1 to 4 rows.
std::vector<StudyTable> SmallRandomStudy(std::uint64_t seed);

// The tables as count-file lines under their conditions, for failure messages.
std::string StudyText(const std::vector<StudyTable>& tables);

}  // namespace quillon
