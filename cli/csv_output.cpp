#include "cli/csv_output.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/statistics_table/table_text.h"
#include "cli/real_text.h"
#include "model/likelihood.h"
#include "toolkit/real_types.h"

namespace quillon::cli {
namespace {

// The most criteria a fit takes: the equal-variance vector's room after mu_s.
constexpr int kMostCriteria = kMaxVariables - kEqualCriteriaOffset;

// The columns of one estimate: its value, standard error, 95 % Wald interval
// and 95 % profile-likelihood interval.
constexpr std::array<const char*, 6> kEstimateSuffixes = {
    "", "_se", "_wald95_lower", "_wald95_upper", "_profile95_lower", "_profile95_upper"};

// An end of a profile interval at the edge of the quantity's range.
constexpr const char* kOpenEnd = "open";

// The derived indices of the ROC: a, b, d_a and Az.
constexpr int kDerivedIndices = 4;

// Columns before the estimates.
const std::vector<std::string> kLeadingColumns = {"file", "analysis", "model", "polished", "evaluations",
                                                  "neg_log_lik", "g2", "df", "p_g2", "chi2",
                                                  "p_chi2", "aic", "lr_g2", "lr_df", "lr_p"};

// The estimates, each with its error columns.
std::vector<std::string> EstimateNames() {
    std::vector<std::string> names = {"mu_s", "sigma_s", "a", "b", "d_a", "az"};
    for (int i = 1; i <= kMostCriteria; ++i) names.push_back("lambda_" + std::to_string(i));
    return names;
}

// What one line shows, from either analysis's fit.
struct ModelLine {
    std::string analysis;
    std::string model;
    bool polished = false;
    std::uint64_t evaluations = 0;
    Real negLogLik = 0.0L;
    Real muS = 0.0L;
    Real sigmaS = 0.0L;
    std::vector<Real> lambda;
    const ModelStatistics* statistics = nullptr;  // none when the other fit did not run
    std::optional<LikelihoodRatioTest> lrTest;
};

template <class Fit>
ModelLine LineOf(const std::string& analysis, const std::string& model, const Fit& fit,
                 const ModelStatistics* statistics, const std::optional<LikelihoodRatioTest>& lrTest) {
    return {analysis,   model,      fit.polished(), fit.evaluations, fit.negLogLik,
            fit.muS,    fit.sigmaS, fit.lambda,     statistics,      lrTest};
}

std::string Number(Real value) { return RoundTripText(value).value_or(""); }
std::string Number(const std::optional<Real>& value) { return value ? Number(*value) : std::string(); }

class LineWriter {
public:
    explicit LineWriter(std::vector<std::string>& cells) : cells_(cells) {}

    void Add(std::string cell) { cells_.push_back(std::move(cell)); }

    // The estimate with its error; with no statistics only the value.
    void Add(Real value, const Estimate* estimate) {
        Add(Number(value));
        const bool errors = estimate && estimate->ci95;
        Add(estimate ? Number(estimate->se) : std::string());
        Add(errors ? Number(estimate->ci95->lower) : std::string());
        Add(errors ? Number(estimate->ci95->upper) : std::string());
        const std::optional<ProfileInterval> profile = estimate ? estimate->profile95 : std::nullopt;
        Add(profile ? ProfileEnd(profile->lower) : std::string());
        Add(profile ? ProfileEnd(profile->upper) : std::string());
    }

    static std::string ProfileEnd(const std::optional<Real>& end) { return end ? Number(*end) : kOpenEnd; }

    void AddEmptyEstimate() { cells_.resize(cells_.size() + kEstimateSuffixes.size()); }

private:
    std::vector<std::string>& cells_;
};

// A table's name: the grouping values of a long-format table, then the file.
StatisticsRow Row(const FileFit& fit, const ModelLine& line) {
    StatisticsRow row{fit.group.empty() ? fit.path : fit.group.front().value, {}, false};
    LineWriter w(row.cells);
    for (std::size_t k = 1; k < fit.group.size(); ++k) w.Add(fit.group[k].value);
    if (!fit.group.empty()) w.Add(fit.path);
    const ModelStatistics* s = line.statistics;
    w.Add(line.analysis);
    w.Add(line.model);
    w.Add(line.polished ? "true" : "false");
    w.Add(std::to_string(line.evaluations));
    w.Add(Number(line.negLogLik));
    w.Add(s ? Number(s->g2) : "");
    w.Add(s ? std::to_string(s->df) : "");
    w.Add(s ? Number(s->pG2) : "");
    w.Add(s ? Number(s->chi2) : "");
    w.Add(s ? Number(s->pChi2) : "");
    w.Add(s ? Number(s->aic) : "");
    w.Add(line.lrTest ? Number(line.lrTest->g2) : "");
    w.Add(line.lrTest ? std::to_string(line.lrTest->df) : "");
    w.Add(line.lrTest ? Number(line.lrTest->p) : "");
    w.Add(line.muS, s ? &s->muS : nullptr);
    w.Add(line.sigmaS, s ? &s->sigmaS : nullptr);
    // a, b, d_a and Az come with the statistics only.
    if (s) {
        for (const Estimate* index : {&s->a, &s->b, &s->dA, &s->az}) w.Add(index->value, index);
    } else {
        for (int k = 0; k < kDerivedIndices; ++k) w.AddEmptyEstimate();
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMostCriteria); ++i) {
        if (i < line.lambda.size()) w.Add(line.lambda[i], s && i < s->lambda.size() ? &s->lambda[i] : nullptr);
        else w.AddEmptyEstimate();
    }
    return row;
}

StatisticsTable EmptyTable(const std::vector<std::string>& groupColumns) {
    StatisticsTable table;
    table.header = groupColumns;
    table.header.insert(table.header.end(), kLeadingColumns.begin(), kLeadingColumns.end());
    for (const std::string& name : EstimateNames()) {
        for (const char* suffix : kEstimateSuffixes) table.header.push_back(name + suffix);
    }
    return table;
}

std::vector<ModelLine> LinesOf(const FileFit& fit, ModelChoice model) {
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

}  // namespace

std::string CsvHeading(const std::vector<std::string>& groupColumns) { return TableAsCsv(EmptyTable(groupColumns)); }

std::string CsvLines(const FileFit& fit, ModelChoice model) {
    // The rows alone: a heading of one empty cell, cut off after its line end.
    StatisticsTable table;
    table.header = {std::string()};
    for (const ModelLine& line : LinesOf(fit, model)) table.rows.push_back(Row(fit, line));
    const std::string text = TableAsCsv(table);
    return text.substr(text.find("\r\n") + 2);
}

}  // namespace quillon::cli
