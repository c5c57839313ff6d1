#pragma once
// The statistics of one analysis run of a yes/no table: both fits polished
// to their maxima, each assessed, and the two compared.
//
// Called by the run in two places:
//   after MinimizeNoDiff of each variant:  PolishFit(data, variant, x)
//     (x holds the polished point afterwards; the estimates, the drawn line
//     and the report are read from it as before),
//   after both fits:                       AssessRun(data, equalPolish, unequalPolish),
//     or each model's AssessModel after its own fit and CompareModels
//     after both.

#include <optional>
#include <string>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/newton_polish.h"
#include "analysis/statistics/likelihood_ratio_test.h"
#include "analysis/statistics/model_statistics.h"
#include "model/fit_data.h"

namespace quillon {

struct ModelFit {
    PolishResult polish;
    ModelStatistics statistics;
};

struct RunStatistics {
    ModelFit equal;
    ModelFit unequal;
    // Equal against unequal variance, 1 df; empty unless both are polished.
    std::optional<LikelihoodRatioTest> lrTest;
    // Every sentence of both models (the polish's, then the statistics'),
    // each led by "Equal variance: " or "Unequal variance: ", then the
    // test's.
    std::vector<Sentence> warnings;
};

// `sentence` about one model, led by its name: "Equal variance: " or
// "Unequal variance: ".
Sentence ModelSentence(BinormalVariant variant, const Sentence& sentence);

// Each of `sentences` led by the model's name (ModelSentence).
std::vector<Sentence> ModelSentences(BinormalVariant variant, const std::vector<Sentence>& sentences);

// What the user is told about one fit: its notes, or for a polish that no
// route has accounted for, the polish's own sentence where it was skipped.
std::vector<Sentence> FitNotes(const PolishResult& polish);

// Polishes the minimiser's point x of one variant in place and says how.
PolishResult PolishFit(const FitData& data, BinormalVariant variant, RealVector& x);

RunStatistics AssessRun(const FitData& data, const PolishResult& equal, const PolishResult& unequal);

// The same for the equal- and unequal-variance variants of any binormal
// model of one table (the yes/no conditions or the rating categories).
// Each model is assessed on its own (AssessModel), so that the two may be
// assessed at the same time, and then compared (CompareModels).
ModelFit AssessModel(const BinormalObjective& objective, const PolishResult& polish);
RunStatistics CompareModels(ModelFit equal, ModelFit unequal, const BinormalObjective& unequalObjective);
RunStatistics AssessModels(const BinormalObjective& equal, const PolishResult& equalPolish,
                           const BinormalObjective& unequal, const PolishResult& unequalPolish);

}  // namespace quillon
