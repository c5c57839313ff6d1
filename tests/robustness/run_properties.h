#pragma once
// What every analysis run must give, whatever the counts: shared by the
// random-table test and the analysis fuzz target.

#include <optional>
#include <string>
#include <vector>

#include "analysis/run/analysis_run.h"
#include "model/count_row.h"
#include "toolkit/real.h"

namespace quillon {

// The largest |component| of the equal-variance gradient at the estimate,
// over the parameters the data bound, divided by the table's total count;
// empty when the fit did not run, its derivatives do not exist there, or it
// sits on the cliff of the guarded logarithm (a fitted probability of a
// positive count that NormalCdf can no longer resolve).
std::optional<Real> RelativeEqualGradient(const RunResult& result);

// A gradient above this share of the counts means the minimiser stopped short
// of the maximum. It stops on a relative change of 1e-8 in the arguments, so
// at its point the gradient is about that fraction of the curvature, which
// is at most the total count; 1e-5 leaves room for ill-conditioned tables
// and still catches a fit stopped partway (a share of 1e-2 or more).
inline constexpr Real kGradientShareBound = 1e-5L;

// How far the unequal-variance objective may lie above the equal-variance
// one, relative to its size: two fits of one point (sigma_s = 1) agree to
// far better, two ends on a likelihood flat to rounding to about this.
inline constexpr Real kNestedRounding = 1e-9L;

// Every way in which `result`, the run of `table` (cells holding decimal
// counts), breaks the rules: an invalid-table error for a table with trials
// in every row or none for one without; a fit missing without an error; an
// estimate or objective that is not finite; an objective above its value at
// the start vector; an unequal-variance fit below the equal-variance one
// (whose model it holds) by more than kNestedRounding; an equal-variance
// gradient above kGradientShareBound.
std::vector<std::string> RunPropertyViolations(const CountTable& table, const RunResult& result);

}  // namespace quillon
