#pragma once
// The conditions every participant of a study must have: those of the
// first participant with two or more, in its order, so that every
// participant's differences are from the same first condition.

#include <optional>
#include <string>
#include <vector>

#include "analysis/study/study_comparison.h"

namespace quillon::api {

class StudyConditions {
public:
    // Checks the conditions of the participant `name` (in the order met,
    // `tables` in the same order) and puts both in the reference's order;
    // the first participant with two or more sets the reference. Returns why
    // the participant cannot be compared (fewer than two conditions, one the
    // reference lacks, one it lacks), or nothing.
    std::optional<std::string> Check(const std::string& name, std::vector<std::string>& conditions,
                                     std::vector<StudyTable>& tables);

private:
    std::vector<std::string> reference_;
    std::string referenceName_;
};

}  // namespace quillon::api
