/*
 * Runs the minimiser with its numerical errors turned into data, then hands its end point or
 * failure message to the maximum search; the direct way skips the minimiser.
 */
#include "analysis/maximum/minimiser_end.h"

#include "toolkit/errors.h"

namespace quillon {

MinimiserEnd MinimizeOrFail(const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& start) {
    MinimiserEnd end;
    RealVector x = start;
    try {
        // Both fields are set only after minimise returns, so a throw leaves point empty and
        // evaluations 0, whatever it had done to x.
        end.evaluations = minimise(x).evaluations;
        end.point = x;
    } catch (const FloatingPointError& error) {
        end.failure = error.what();
    } catch (const FatalNumericalError& error) {
        end.failure = error.what();
    }
    return end;
}

FitToMaximum FitByWay(FitWay way, const BinormalObjective& objective,
                      const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& minimiserStart,
                      const RealVector& otherStart, const TableFacts& facts) {
    const std::vector<RealVector> searchStarts{otherStart, minimiserStart};
    // Returning here means minimise is never called, hence the count of 0.
    if (way == FitWay::Direct) return {ReachMaximumDirectly(objective, searchStarts, facts), 0};
    const MinimiserEnd minimiser = MinimizeOrFail(minimise, minimiserStart);
    return {ReachMaximum(objective, minimiser.point, minimiser.failure, searchStarts, facts), minimiser.evaluations};
}

}  // namespace quillon
