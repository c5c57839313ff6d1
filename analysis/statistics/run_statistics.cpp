/*
 * Turns the polished fits of the equal- and unequal-variance models into one set of statistics
 * with a shared list of warnings. A polish moves a fit's point, an assessment adds that model's
 * statistics, and CompareModels joins the two and runs the nested test. AssessRun builds the
 * yes/no objectives and hands over to AssessModels, which takes any pair of binormal objectives.
 * The polish comes first, since the later steps read its result.
 */
#include "analysis/statistics/run_statistics.h"

namespace quillon {

namespace {

// sigma_s, which the unequal-variance model adds to the equal-variance one.
constexpr int kParametersAddedByUnequal = 1;

// The polish's notes go in before the statistics' warnings; CompareModels calls this for the equal
// model first, which fixes the order of the whole list.
void AddWarnings(const ModelFit& fit, BinormalVariant variant, std::vector<Sentence>& warnings) {
    for (Sentence& sentence : ModelSentences(variant, FitNotes(fit.polish))) warnings.push_back(std::move(sentence));
    for (const Sentence& warning : fit.statistics.warnings) warnings.push_back(ModelSentence(variant, warning));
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
    // A polished fit without notes gives an empty list, so it adds no warning.
    if (polish.notes.empty() && !polish.polished()) return {PolishMessage(polish.outcome)};
    return polish.notes;
}

PolishResult PolishFit(const FitData& data, BinormalVariant variant, RealVector& x) {
    // x is the start and is then overwritten whatever the outcome: a caller that still needs the
    // unpolished point must copy it first.
    const PolishResult result = PolishMaximum(YesNoObjective(data, variant), x);
    x = result.x;
    return result;
}

RunStatistics AssessRun(const FitData& data, const PolishResult& equal, const PolishResult& unequal) {
    return AssessModels(YesNoObjective(data, BinormalVariant::Equal), equal,
                        YesNoObjective(data, BinormalVariant::Unequal), unequal);
}

ModelFit AssessModel(const BinormalObjective& objective, const PolishResult& polish) {
    return {polish, AssessFit(objective, polish)};
}

RunStatistics CompareModels(ModelFit equal, ModelFit unequal, const BinormalObjective& unequalObjective) {
    RunStatistics run;
    run.equal = std::move(equal);
    run.unequal = std::move(unequal);
    // Read from run, as both parameters have been moved from by now.
    AddWarnings(run.equal, BinormalVariant::Equal, run.warnings);
    AddWarnings(run.unequal, BinormalVariant::Unequal, run.warnings);
    run.lrTest = CompareNested(run.equal.polish, run.unequal.polish, kParametersAddedByUnequal);
    if (!run.lrTest) {
        run.warnings.push_back(Said(QUILLON_SENTENCE(
            "Statistics", "The likelihood-ratio test needs the maximum of both models: it is not computed.")));
    } else if (unequalObjective.sigmaAtFloor(run.unequal.polish.x)) {
        run.warnings.push_back(Said(kBoundaryTestNote));
    }
    return run;
}

RunStatistics AssessModels(const BinormalObjective& equal, const PolishResult& equalPolish,
                           const BinormalObjective& unequal, const PolishResult& unequalPolish) {
    // A statement of its own, because the arguments of one call may be evaluated in either order.
    ModelFit equalFit = AssessModel(equal, equalPolish);
    return CompareModels(std::move(equalFit), AssessModel(unequal, unequalPolish), unequal);
}

}  // namespace quillon
