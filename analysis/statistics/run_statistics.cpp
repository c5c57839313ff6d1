#include "analysis/statistics/run_statistics.h"

namespace quillon {

namespace {

// sigma_s, which the unequal-variance model adds to the equal-variance one.
constexpr int kParametersAddedByUnequal = 1;

ModelFit Assess(const BinormalObjective& objective, const PolishResult& polish, BinormalVariant variant,
                std::vector<Sentence>& warnings) {
    ModelFit fit{polish, AssessFit(objective, polish)};
    for (Sentence& sentence : ModelSentences(variant, FitNotes(polish))) warnings.push_back(std::move(sentence));
    for (const Sentence& warning : fit.statistics.warnings) warnings.push_back(ModelSentence(variant, warning));
    return fit;
}

}  // namespace

Sentence ModelSentence(BinormalVariant variant, const Sentence& sentence) {
    return Said(variant == BinormalVariant::Equal ? QUILLON_SENTENCE("Statistics", "Equal variance: %1")
                                                  : QUILLON_SENTENCE("Statistics", "Unequal variance: %1"),
                {sentence});
}

std::vector<Sentence> ModelSentences(BinormalVariant variant, const std::vector<Sentence>& sentences) {
    std::vector<Sentence> led;
    for (const Sentence& sentence : sentences) led.push_back(ModelSentence(variant, sentence));
    return led;
}

std::vector<Sentence> FitNotes(const PolishResult& polish) {
    if (polish.notes.empty() && !polish.polished()) return {PolishMessage(polish.outcome)};
    return polish.notes;
}

PolishResult PolishFit(const FitData& data, BinormalVariant variant, RealVector& x) {
    const PolishResult result = PolishMaximum(YesNoObjective(data, variant), x);
    x = result.x;
    return result;
}

RunStatistics AssessRun(const FitData& data, const PolishResult& equal, const PolishResult& unequal) {
    return AssessModels(YesNoObjective(data, BinormalVariant::Equal), equal,
                        YesNoObjective(data, BinormalVariant::Unequal), unequal);
}

RunStatistics AssessModels(const BinormalObjective& equal, const PolishResult& equalPolish,
                           const BinormalObjective& unequal, const PolishResult& unequalPolish) {
    RunStatistics run;
    run.equal = Assess(equal, equalPolish, BinormalVariant::Equal, run.warnings);
    run.unequal = Assess(unequal, unequalPolish, BinormalVariant::Unequal, run.warnings);
    run.lrTest = CompareNested(equalPolish, unequalPolish, kParametersAddedByUnequal);
    if (!run.lrTest) {
        run.warnings.push_back(Said(QUILLON_SENTENCE(
            "Statistics", "The likelihood-ratio test needs the maximum of both models: it is not computed.")));
    } else if (unequal.sigmaAtFloor(unequalPolish.x)) {
        run.warnings.push_back(Said(kBoundaryTestNote));
    }
    return run;
}

}  // namespace quillon
