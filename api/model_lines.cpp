/*
 * Flattens a table's fits into rows for tabular output, one per model. ModelLines picks the fits
 * that are there, LineCells turns a line into typed cells and LineColumns gives the headings. The
 * cells start at "polished" and end with the last criterion, so file, analysis, model and note are
 * left to the caller. Cells and headings are matched by position alone, so a column added to one
 * must be added to the other. A line points into the TableFit's statistics, which must outlive it.
 */
#include "api/model_lines.h"

#include "analysis/statistics/run_statistics.h"

namespace quillon::api {
namespace {

template <class Fit>
ModelLine LineOf(const std::string& analysis, const std::string& model, const Fit& fit,
                 const ModelStatistics* statistics, const std::optional<LikelihoodRatioTest>& lrTest) {
    return {analysis, model,      fit.polished(), fit.evaluations, fit.negLogLik, fit.muS,
            fit.sigmaS, fit.lambda, statistics,     lrTest,          fit.kind,      English(FitNotes(fit.polish))};
}

// Columns before the estimates.
const std::vector<std::string> kLeadingColumns = {"file", "analysis", "model", "polished", "evaluations",
                                                  "neg_log_lik", "g2", "df", "p_g2", "chi2",
                                                  "p_chi2", "aic", "lr_g2", "lr_df", "lr_p"};

// The last column.
constexpr const char* kNoteColumn = "note";

// The estimates, each with its error columns.
std::vector<std::string> EstimateNames() {
    // LineCells writes the estimates in this same order.
    std::vector<std::string> names = {"mu_s", "sigma_s", "a", "b", "d_a", "az"};
    for (int i = 1; i <= kMostCriteria; ++i) names.push_back("lambda_" + std::to_string(i));
    return names;
}

// The derived indices of the ROC: a, b, d_a and Az.
constexpr int kDerivedIndices = 4;

LineCell Number(Real value) { return {LineCell::Type::Number, value}; }
// A missing value becomes a default cell, which keeps its column in place.
LineCell Number(const std::optional<Real>& value) { return value ? Number(*value) : LineCell{}; }
LineCell Whole(Real value) { return {LineCell::Type::Whole, value}; }

class CellWriter {
public:
    explicit CellWriter(std::vector<LineCell>& cells) : cells_(cells) {}

    void Add(LineCell cell) { cells_.push_back(cell); }

    // The estimate with its error; with no statistics only the value.
    void Add(Real value, const Estimate* estimate) {
        // Six cells are written in each case: value, standard error, two confidence limits, two
        // profile limits. kEstimateSuffixes needs the same six in this order, as AddEmptyEstimate
        // counts on its size.
        Add(Number(value));
        const bool errors = estimate && estimate->ci95;
        Add(estimate ? Number(estimate->se) : LineCell{});
        Add(errors ? Number(estimate->ci95->lower) : LineCell{});
        Add(errors ? Number(estimate->ci95->upper) : LineCell{});
        const std::optional<ProfileInterval> profile = estimate ? estimate->profile95 : std::nullopt;
        Add(profile ? ProfileEnd(profile->lower) : LineCell{});
        Add(profile ? ProfileEnd(profile->upper) : LineCell{});
    }

    void AddEmptyEstimate() { cells_.resize(cells_.size() + kEstimateSuffixes.size()); }

private:
    static LineCell ProfileEnd(const std::optional<Real>& end) {
        // A profile interval with a missing end is marked Open, which differs from the default
        // cell written when there is no profile at all.
        return end ? Number(*end) : LineCell{LineCell::Type::Open};
    }

    std::vector<LineCell>& cells_;
};

}  // namespace

std::vector<LineCell> LineCells(const ModelLine& line) {
    std::vector<LineCell> cells;
    CellWriter w(cells);
    const ModelStatistics* s = line.statistics;
    w.Add({LineCell::Type::Flag, line.polished ? 1.0L : 0.0L});
    w.Add(Whole(static_cast<Real>(line.evaluations)));
    w.Add(Number(line.negLogLik));
    w.Add(s ? Number(s->g2) : LineCell{});
    w.Add(s ? Whole(s->df) : LineCell{});
    w.Add(s ? Number(s->pG2) : LineCell{});
    w.Add(s ? Number(s->chi2) : LineCell{});
    w.Add(s ? Number(s->pChi2) : LineCell{});
    w.Add(s ? Number(s->aic) : LineCell{});
    w.Add(line.lrTest ? Number(line.lrTest->g2) : LineCell{});
    w.Add(line.lrTest ? Whole(line.lrTest->df) : LineCell{});
    w.Add(line.lrTest ? Number(line.lrTest->p) : LineCell{});
    w.Add(line.muS, s ? &s->muS : nullptr);
    w.Add(line.sigmaS, s ? &s->sigmaS : nullptr);
    // a, b, d_a and Az are taken from the statistics, unlike mu_s and sigma_s, which the fit
    // itself gives. Without statistics 4 × 6 = 24 empty cells hold their columns.
    if (s) {
        for (const Estimate* index : {&s->a, &s->b, &s->dA, &s->az}) w.Add(index->value, index);
    } else {
        for (int k = 0; k < kDerivedIndices; ++k) w.AddEmptyEstimate();
    }
    // Runs to kMostCriteria whatever the fit has: with 3 criteria, lambda_1 to lambda_3 are filled
    // from indices 0 to 2 and the rest stay empty.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMostCriteria); ++i) {
        if (i < line.lambda.size()) w.Add(line.lambda[i], s && i < s->lambda.size() ? &s->lambda[i] : nullptr);
        else w.AddEmptyEstimate();
    }
    return cells;
}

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
    // Without a run there are no lines, not even rating ones.
    if (!fit.run) return lines;
    const RunResult& run = *fit.run;
    if (IncludesConditions(model)) {
        const RunStatistics* s = run.statistics ? &*run.statistics : nullptr;
        // The one likelihood-ratio test compares the pair of fits, so both lines carry it.
        const std::optional<LikelihoodRatioTest> lrTest = s ? s->lrTest : std::nullopt;
        if (run.equal) {
            lines.push_back(LineOf("conditions", "equal", *run.equal, s ? &s->equal.statistics : nullptr, lrTest));
        }
        if (run.unequal) {
            lines.push_back(LineOf("conditions", "unequal", *run.unequal, s ? &s->unequal.statistics : nullptr, lrTest));
        }
    }
    // The rating lines depend on what the fit holds; model is not asked here.
    if (fit.rating && fit.rating->analysis) {
        const RatingAnalysis& r = *fit.rating->analysis;
        lines.push_back(LineOf("rating", "equal", r.equal, &r.statistics.equal.statistics, r.statistics.lrTest));
        lines.push_back(LineOf("rating", "unequal", r.unequal, &r.statistics.unequal.statistics, r.statistics.lrTest));
    }
    return lines;
}

}  // namespace quillon::api
