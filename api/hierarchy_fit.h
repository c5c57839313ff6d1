#pragma once
// A study as one hierarchical model, as every front end asks for it: the
// participants' tables gathered, each with whichever of the study's
// conditions it has, and the analysis as long-form records.

#include <optional>
#include <string>
#include <vector>

#include "analysis/hierarchy/hierarchy_analysis.h"
#include "analysis/hierarchy/hierarchy_study.h"
#include "analysis/study/study_comparison.h"

namespace quillon::api {

class HierarchyGathering {
public:
    // Adds the participant `name`'s tables; the study's conditions are
    // those met, in the order first met. Returns why the participant
    // cannot be used (a table with invalid counts, naming its condition),
    // or nothing.
    std::optional<std::string> Add(const std::string& name, const std::vector<StudyTable>& tables);

    const HierarchyStudy& study() const { return study_; }

private:
    HierarchyStudy study_;
};

// The unequal-variance analysis of the gathered study (HierarchyError for
// one that cannot be fitted).
HierarchyAnalysis AnalyseGatheredHierarchy(const HierarchyGathering& gathering, const HierarchySettings& settings);

// One figure of an analysis: what it is of (record: fit, population,
// random_effect, difference, test, participant, zroc), whose (the test's
// or participant's name), the condition, the quantity and where it is
// taken (the z-ROC's z_f), with its value, standard error and interval
// where it has them.
struct HierarchyRecord {
    std::string record;
    std::string name;
    std::string condition;
    std::string quantity;
    std::optional<Real> at;
    std::optional<Real> value;
    std::optional<Real> standardError;
    std::optional<Real> lower;
    std::optional<Real> upper;
};

std::vector<HierarchyRecord> HierarchyRecords(const HierarchyAnalysis& analysis);

}  // namespace quillon::api
