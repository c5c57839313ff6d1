/*
 * Builds each study from its seed alone, so a failing seed rebuilds the same tables, and renders
 * studies as text.
 */
#include "tests/robustness/random_study.h"

#include <algorithm>

#include "tests/robustness/random_table.h"

namespace quillon {

std::vector<StudyTable> SmallRandomStudy(std::uint64_t seed) {
    std::vector<StudyTable> tables;
    const int conditions = 2 + static_cast<int>(seed % 3);
    for (int k = 0; k < conditions; ++k) {
        // As k stays below 11, neighbouring seeds never draw the same table.
        CountTable counts = RandomTable(seed * 11 + k);
        // The min only cuts rows, never adds empty ones: seed 1, k 0 keeps at most 2.
        counts.resize(std::min<std::size_t>(counts.size(), 1 + (seed + k) % 4));
        tables.push_back({"c" + std::to_string(k + 1), counts});
    }
    return tables;
}

std::string StudyText(const std::vector<StudyTable>& tables) {
    std::string text;
    for (const StudyTable& table : tables) text += table.condition + ":\n" + TableText(table.counts);
    return text;
}

}  // namespace quillon
