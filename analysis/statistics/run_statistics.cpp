#include "analysis/statistics/run_statistics.h"

namespace quillon {

namespace {

// sigma_s, which the unequal-variance model adds to the equal-variance one.
constexpr int kParametersAddedByUnequal = 1;

ModelFit Assess(const FitData& data, BinormalVariant variant, const PolishResult& polish, const std::string& name,
                std::vector<std::string>& warnings) {
    const YesNoObjective objective(data, variant);
    ModelFit fit{polish, AssessFit(objective, polish)};
    if (!polish.polished()) warnings.push_back(name + PolishMessage(polish.outcome));
    for (const std::string& warning : fit.statistics.warnings) warnings.push_back(name + warning);
    return fit;
}

}  // namespace

PolishResult PolishFit(const FitData& data, BinormalVariant variant, RealVector& x) {
    const PolishResult result = PolishMaximum(YesNoObjective(data, variant), x);
    x = result.x;
    return result;
}

RunStatistics AssessRun(const FitData& data, const PolishResult& equal, const PolishResult& unequal) {
    RunStatistics run;
    run.equal = Assess(data, BinormalVariant::Equal, equal, "Equal variance: ", run.warnings);
    run.unequal = Assess(data, BinormalVariant::Unequal, unequal, "Unequal variance: ", run.warnings);
    run.lrTest = CompareNested(equal, unequal, kParametersAddedByUnequal);
    if (!run.lrTest) {
        run.warnings.push_back("The likelihood-ratio test needs the maximum of both models: it is not computed.");
    }
    return run;
}

}  // namespace quillon
