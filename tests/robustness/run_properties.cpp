#include "tests/robustness/run_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/run/model_fit.h"
#include "model/likelihood.h"

namespace quillon {
namespace {

// Rows a fit's parameter vector holds: 20 components less mu_s (and t).
constexpr int kMaxUnequalRows = 18;

bool EveryRowHasTrials(const CountTable& table) {
    auto count = [](const std::string& cell) { return std::stoll(cell); };
    return std::all_of(table.begin(), table.end(), [&](const CountRow& row) {
        return count(row[kYesNoise]) + count(row[kNoNoise]) > 0 &&
               count(row[kYesSignal]) + count(row[kNoSignal]) > 0;
    });
}

Real TotalCount(const FitData& data) {
    Real total = 0.0L;
    for (int i = 1; i <= data.NData; ++i) {
        total += data.YesNoise[i] + data.NoNoise[i] + data.YesSignal[i] + data.NoSignal[i];
    }
    return total;
}

// NormalCdf's lower tail moves in steps of 2^-65 and its upper complement in
// steps of 2^-64 before they round to 0; a fitted probability within a few of
// those steps sits at the guard term's cliff.
constexpr Real kUnresolvedProbability = 0x1p-60L;

// Whether a positive count has a fitted probability at the cliff where the
// guarded logarithm takes over. The objective's minimum can then lie on that
// edge, which the analytic gradient does not see.
bool AtGuardCliff(const YesNoObjective& objective, const RealVector& x) {
    for (const CellGroup& group : objective.cellGroups(x)) {
        for (std::size_t cell = 0; cell < group.counts.size(); ++cell) {
            if (group.counts[cell] > 0 && group.probabilities[cell] < kUnresolvedProbability) return true;
        }
    }
    return false;
}

Real ObjectiveAt(const FitData& data, BinormalVariant variant, const RealVector& x) {
    const int n = ParameterCount(variant, data.NData);
    return variant == BinormalVariant::Equal ? NegLogLikEqual(data, x, n) : NegLogLikUnequal(data, x, n);
}

// The limit a row's criterion runs off to where its answers are one-sided
// (+∞ without YES answers, -∞ without NO answers); NaN, equal to nothing,
// for a row whose criterion must be finite.
Real LimitOfRow(const FitData& d, int i) {
    if (!(d.YesNoise[i] > 0) && !(d.YesSignal[i] > 0)) return std::numeric_limits<Real>::infinity();
    if (!(d.NoNoise[i] > 0) && !(d.NoSignal[i] > 0)) return -std::numeric_limits<Real>::infinity();
    return std::numeric_limits<Real>::quiet_NaN();
}

// Every cell of every row is positive: the equal-variance likelihood is then
// strictly concave in (mu_s, lambda) and falls off in every direction, so its
// maximum exists and lies inside.
bool NoZeroCell(const FitData& d) {
    for (int i = 1; i <= d.NData; ++i) {
        if (!(d.YesNoise[i] > 0 && d.NoNoise[i] > 0 && d.YesSignal[i] > 0 && d.NoSignal[i] > 0)) return false;
    }
    return true;
}

void CheckFit(const RunResult& result, BinormalVariant variant, const char* name, std::vector<std::string>& violations) {
    const bool equal = variant == BinormalVariant::Equal;
    const std::optional<FitOutcome>& fit = equal ? result.equal : result.unequal;
    const bool reported = (equal ? result.equalReport : result.unequalReport).has_value();
    if (!fit) return;
    const std::string prefix = std::string(name) + " fit: ";
    if (!reported) violations.push_back(prefix + "ran but has no report");

    bool finite = std::isfinite(fit->muS) && std::isfinite(fit->sigmaS) && std::isfinite(fit->negLogLik);
    for (int i = 1; i <= result.data.NData; ++i) {
        const Real lambda = fit->lambda[static_cast<std::size_t>(i) - 1];
        finite = finite && (std::isfinite(lambda) || lambda == LimitOfRow(result.data, i));
    }
    if (!finite) violations.push_back(prefix + "an estimate or the objective is not finite");
    if (fit->kind == MaximumKind::Interior && !fit->polished()) {
        violations.push_back(prefix + "an interior maximum that is not polished");
    }

    const Real atStart = ObjectiveAt(result.data, variant, StartVector(variant, result.data.NData));
    if (fit->negLogLik > atStart) {
        violations.push_back(prefix + "objective " + std::to_string(static_cast<double>(fit->negLogLik)) +
                             " is above its start value " + std::to_string(static_cast<double>(atStart)));
    }
}

}  // namespace

std::optional<Real> RelativeEqualGradient(const RunResult& result) {
    if (!result.equal) return std::nullopt;
    const YesNoObjective objective(result.data, BinormalVariant::Equal);
    if (AtGuardCliff(objective, result.equal->x)) return std::nullopt;
    const std::optional<Expansion> expansion = objective.expand(result.equal->x);
    if (!expansion) return std::nullopt;
    Real largest = 0.0L;
    for (int i : objective.boundedParameters()) largest = std::max(largest, std::fabs(expansion->gradient[i]));
    return largest / TotalCount(result.data);
}

std::vector<std::string> RunPropertyViolations(const CountTable& table, const RunResult& result) {
    std::vector<std::string> violations;
    const bool valid = EveryRowHasTrials(table);
    const bool invalidError = result.error && result.error->kind == RunErrorKind::InvalidTable;
    if (valid == invalidError) {
        violations.push_back(valid ? "a table with trials in every row was refused: " + result.error->message
                                   : "a row without trials was not refused");
    }
    if (result.error && result.error->kind == RunErrorKind::TooManyRows &&
        static_cast<int>(table.size()) <= kMaxUnequalRows) {
        violations.push_back("too many rows reported for " + std::to_string(table.size()) + " rows");
    }
    if (!result.error && !(result.equal && result.unequal)) {
        violations.push_back("the run ended without an error but a fit is missing");
    }
    if (result.drawingStarted && NoZeroCell(result.data) && !(result.equal && result.equal->polished())) {
        violations.push_back("a table without zero cells has no polished equal-variance maximum");
    }
    CheckFit(result, BinormalVariant::Equal, "equal-variance", violations);
    CheckFit(result, BinormalVariant::Unequal, "unequal-variance", violations);
    if (result.equal && result.unequal &&
        result.unequal->negLogLik > result.equal->negLogLik + kNestedRounding * (1.0L + std::fabs(result.equal->negLogLik))) {
        violations.push_back("unequal-variance objective " + std::to_string(static_cast<double>(result.unequal->negLogLik)) +
                             " is above the equal-variance one " +
                             std::to_string(static_cast<double>(result.equal->negLogLik)));
    }

    const std::optional<Real> gradient = RelativeEqualGradient(result);
    if (gradient && !(*gradient <= kGradientShareBound)) {
        violations.push_back("equal-variance gradient at the estimate is " +
                             std::to_string(static_cast<double>(*gradient)) + " of the total count");
    }
    return violations;
}

}  // namespace quillon
