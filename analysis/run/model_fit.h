#pragma once
// One maximum-likelihood fit of the run: its start vector, the minimisation,
// the Newton polish of the minimiser's point to the exact maximum, and the
// estimates read back from the polished vector.
//
// A fit only reads the counts of its FitData, so the two fits of one run may
// go on at the same time on two threads; setting the drawn line in the
// FitData is left to the thread that owns the run.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/maximum_route.h"
#include "analysis/maximum/newton_polish.h"
#include "analysis/plot/fit_report.h"
#include "analysis/run/yes_no_boundary.h"
#include "minimiser/minimiser_host.h"
#include "minimiser/minimize_no_diff.h"
#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon {

// Where every fit starts: mu_s = 1 and t = 1 (sigma_s = 1.001).
inline constexpr Real kStartMuS = 1.0L;
inline constexpr Real kStartT = 1.0L;

// The minimiser's work per fit, at most, in evaluations times parameters
// (an evaluation costs about the same per row). On 1000 random tables of 1
// to 18 rows no fit whose maximum the minimiser reached needed more than
// 60 000 evaluations of 16 parameters, 0.95 million; runs that go on far
// beyond that creep for minutes along a likelihood without a maximum or a
// nearly flat valley, and the trust-region search finishes those fits
// instead. At this bound a fit of 18 rows ends within about a second.
inline constexpr std::uint64_t kMinimiserWork = 1500000;

// Argument tolerance, relative precision of function values and the bound
// on the work of every fit of n parameters.
constexpr NoDiffTolerances FitTolerances(int n) {
    return {.tol = 1e-8L, .eps = 1e-16L, .maxEvaluations = kMinimiserWork / static_cast<std::uint64_t>(n)};
}

// The estimates (muS, sigmaS, lambda; a criterion at ±∞ where its row's
// answers are one-sided) and how the fit reached them.
struct FitOutcome : FitEstimates {
    // The polished point, components 1..n; the minimiser's point where the
    // polish was skipped.
    RealVector x;
    int n = 0;                   // number of parameters: N + 1 or N + 2
    Real negLogLik = 0;          // minus the log-likelihood at x (NegLogLikDirectTails)
    std::uint64_t evaluations = 0;  // objective evaluations of the minimisation (0 where it failed)
    // How the estimates were polished; its x is this x, its notes what the
    // user is told about the fit.
    PolishResult polish;
    // What the likelihood does on this table: a maximum (inside, or with
    // sigma_s on its floor), a ridge, or no maximum (the minimiser's point).
    MaximumKind kind = MaximumKind::Interior;
    // The minimiser did not reach the maximum; the trust-region search did.
    bool otherWay = false;
    // Where sigma_s grows without bound: what the estimates tend to on the
    // way to the supremum, of which x is one point.
    std::optional<SigmaGrowthLimits> limits;

    // Whether x is the maximum of the likelihood to rounding.
    bool polished() const { return polish.polished(); }
};

// Number of parameters of the variant for `rows` data rows.
int ParameterCount(BinormalVariant variant, int rows);

// The start point: mu_s = 1, t = 1 (unequal variance only) and every criterion
// 0.5. Raises TooManyRowsError when the vector cannot hold the table's rows.
RealVector StartVector(BinormalVariant variant, int rows);

// Minimises the variant's negative log-likelihood over the counts of `data`
// from `start` (FitTolerances), reporting
// progress to `host`, the restart shake seeded by `seed`, then polishes the
// minimiser's point with Newton steps. Where the minimiser raises a numerical
// error or ends where the polish cannot converge, the trust-region search
// reaches the maximum from the rows' deviates (ReachMaximum). Criteria that
// the zero cells send off are reported at ±∞. A table without a maximum
// keeps the minimiser's point; where the minimiser failed too, its error is
// raised again with a second line saying why (FloatingPointError, or
// FatalNumericalError for the decomposition's stop). With FitWay::Direct no
// minimiser runs (start, host and seed go unused): ReachMaximumDirectly
// takes the fit from the rows' deviates, and every table gets estimates.
FitOutcome RunFit(const FitData& data, BinormalVariant variant, const RealVector& start, MinimiserHost& host,
                  std::uint64_t seed, FitWay way = FitWay::Minimiser);

}  // namespace quillon
