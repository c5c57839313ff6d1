/*
 * Sets up one fit's parameter vector, sends it through the chosen way to the maximum, and reads
 * the estimates back from the vector reached. The vector counts from 1: mu_s, then t for unequal
 * variance alone, then a criterion per row. The parameter count, the start and the reading back
 * share this layout through CriteriaOffset, so a change to it must reach all three.
 */
#include "analysis/run/model_fit.h"

#include "analysis/maximum/minimiser_end.h"
#include "analysis/run/deviate_start.h"
#include "analysis/run/too_many_rows_error.h"
#include "analysis/run/yes_no_facts.h"
#include "analysis/statistics/run_statistics.h"
#include "minimiser/minimize_no_diff.h"
#include "model/likelihood.h"

namespace quillon {
namespace {

// Where every criterion starts.
constexpr Real kStartCriterion = 0.5L;

// Row i's criterion is x[offset + i], with offset 1 for equal and 2 for unequal variance: row 3
// sits at x[4] or x[5].
int CriteriaOffset(BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? kEqualCriteriaOffset : kUnequalCriteriaOffset;
}

}  // namespace

int ParameterCount(BinormalVariant variant, int rows) { return rows + CriteriaOffset(variant); }

RealVector StartVector(BinormalVariant variant, int rows) {
    const int offset = CriteriaOffset(variant);
    RealVector x;
    x[1] = kStartMuS;
    if (variant == BinormalVariant::Unequal) x[2] = kStartT;
    // The vector's own range check finds a table that is too long. Its RangeError is turned into
    // one that carries the number of rows that do fit, kMaxVariables - offset.
    try {
        for (int i = 1; i <= rows; ++i) x[offset + i] = kStartCriterion;
    } catch (const RangeError&) {
        throw TooManyRowsError(variant, kMaxVariables - offset, rows);
    }
    return x;
}

FitOutcome RunFit(const FitData& data, BinormalVariant variant, const RealVector& start, MinimiserHost& host,
                  std::uint64_t seed, FitWay way) {
    const NegLogLikEqualFn equalObjective{&data};
    const NegLogLikUnequalFn unequalObjective{&data};
    const ObjectiveFn objective = variant == BinormalVariant::Equal ? ObjectiveFn::bind(equalObjective)
                                                                       : ObjectiveFn::bind(unequalObjective);
    FitOutcome outcome;
    outcome.n = ParameterCount(variant, data.NData);
    const FitToMaximum found = FitByWay(
        way, YesNoObjective(data, variant),
        [&](RealVector& x) { return MinimizeNoDiff(objective, outcome.n, x, FitTolerances(outcome.n), host, seed); }, start,
        DeviateStart(data, variant), YesNoTableFacts(data, variant));
    const ReachedMaximum& reached = found.reached;
    outcome.evaluations = found.evaluations;
    outcome.polish = reached.polish;
    outcome.otherWay = reached.otherWay;
    outcome.kind = reached.kind;
    outcome.x = outcome.polish.x;
    // Computed at the final x, so that it belongs to the reported point and not to one the polish
    // has left.
    outcome.negLogLik = NegLogLikDirectTails(data, variant, outcome.x);
    outcome.muS = outcome.x[1];
    // Equal variance has no t, and x[2] is row 1's criterion there, so sigma_s must not be read
    // from it.
    outcome.sigmaS = variant == BinormalVariant::Equal ? 1.0L : UnequalSigma(outcome.x[2]);
    const int offset = CriteriaOffset(variant);
    for (int i = 1; i <= data.NData; ++i) outcome.lambda.push_back(outcome.x[offset + i]);
    if (outcome.kind == MaximumKind::SigmaUnbounded) outcome.limits = SigmaGrowthLimitsOf(data);
    return outcome;
}


}  // namespace quillon
