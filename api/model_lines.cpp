#include "api/model_lines.h"

namespace quillon::api {
namespace {

template <class Fit>
ModelLine LineOf(const std::string& analysis, const std::string& model, const Fit& fit,
                 const ModelStatistics* statistics, const std::optional<LikelihoodRatioTest>& lrTest) {
    return {analysis,   model,      fit.polished(), fit.evaluations, fit.negLogLik,
            fit.muS,    fit.sigmaS, fit.lambda,     statistics,      lrTest};
}

// Columns before the estimates.
const std::vector<std::string> kLeadingColumns = {"file", "analysis", "model", "polished", "evaluations",
                                                  "neg_log_lik", "g2", "df", "p_g2", "chi2",
                                                  "p_chi2", "aic", "lr_g2", "lr_df", "lr_p"};

// The last column.
constexpr const char* kNoteColumn = "note";

// The estimates, each with its error columns.
std::vector<std::string> EstimateNames() {
    std::vector<std::string> names = {"mu_s", "sigma_s", "a", "b", "d_a", "az"};
    for (int i = 1; i <= kMostCriteria; ++i) names.push_back("lambda_" + std::to_string(i));
    return names;
}

}  // namespace

std::vector<std::string> LineColumns() {
    std::vector<std::string> columns = kLeadingColumns;
    for (const std::string& name : EstimateNames()) {
        for (const char* suffix : kEstimateSuffixes) columns.push_back(name + suffix);
    }
    columns.push_back(kNoteColumn);
    return columns;
}

std::vector<ModelLine> ModelLines(const TableFit& fit, ModelChoice model) {
    std::vector<ModelLine> lines;
    if (!fit.run) return lines;
    const RunResult& run = *fit.run;
    if (IncludesConditions(model)) {
        const RunStatistics* s = run.statistics ? &*run.statistics : nullptr;
        const std::optional<LikelihoodRatioTest> lrTest = s ? s->lrTest : std::nullopt;
        if (run.equal) {
            lines.push_back(LineOf("conditions", "equal", *run.equal, s ? &s->equal.statistics : nullptr, lrTest));
        }
        if (run.unequal) {
            lines.push_back(LineOf("conditions", "unequal", *run.unequal, s ? &s->unequal.statistics : nullptr, lrTest));
        }
    }
    if (fit.rating && fit.rating->analysis) {
        const RatingAnalysis& r = *fit.rating->analysis;
        lines.push_back(LineOf("rating", "equal", r.equal, &r.statistics.equal.statistics, r.statistics.lrTest));
        lines.push_back(LineOf("rating", "unequal", r.unequal, &r.statistics.unequal.statistics, r.statistics.lrTest));
    }
    return lines;
}

}  // namespace quillon::api
