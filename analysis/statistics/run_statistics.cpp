/*
 * Turns the polished fits of the equal- and unequal-variance models into one RunStatistics.
 * PolishFit has to run first for each variant, since both the assessment and the comparison read
 * the PolishResult it returns. AssessRun then builds a yes/no objective per variant and hands over
 * to AssessModels, which works on any pair of binormal objectives. Both models append to one
 * shared list of warnings, so the order of the calls is the order of the sentences.
 */
#include "analysis/statistics/run_statistics.h"

namespace quillon {

namespace {

// sigma_s, which the unequal-variance model adds to the equal-variance one.
constexpr int kParametersAddedByUnequal = 1;

ModelFit Assess(const BinormalObjective& objective, const PolishResult& polish, BinormalVariant variant,
                std::vector<std::string>& warnings) {
    ModelFit fit{polish, AssessFit(objective, polish)};
    for (std::string& sentence : ModelSentences(variant, FitNotes(polish))) warnings.push_back(std::move(sentence));
    for (const std::string& warning : fit.statistics.warnings) warnings.push_back(ModelSentence(variant, warning));
    return fit;
}

}  // namespace

std::string ModelSentence(BinormalVariant variant, const std::string& sentence) {
    return (variant == BinormalVariant::Equal ? "Equal variance: " : "Unequal variance: ") + sentence;
}

std::vector<std::string> ModelSentences(BinormalVariant variant, const std::vector<std::string>& sentences) {
    std::vector<std::string> led;
    for (const std::string& sentence : sentences) led.push_back(ModelSentence(variant, sentence));
    return led;
}

std::vector<std::string> FitNotes(const PolishResult& polish) {
    // The outcome's sentence stands in only if the polish left no notes and missed the maximum; a
    // polished fit without notes gives an empty list.
    if (polish.notes.empty() && !polish.polished()) return {PolishMessage(polish.outcome)};
    return polish.notes;
}

PolishResult PolishFit(const FitData& data, BinormalVariant variant, RealVector& x) {
    const PolishResult result = PolishMaximum(YesNoObjective(data, variant), x);
    // The point is copied back whatever the outcome, so a caller must ask the result, not x,
    // whether a maximum was reached.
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
        run.warnings.push_back("The likelihood-ratio test needs the maximum of both models: it is not computed.");
    } else if (unequal.sigmaAtFloor(unequalPolish.x)) {
        run.warnings.push_back(kBoundaryTestNote);
    }
    return run;
}

}  // namespace quillon
