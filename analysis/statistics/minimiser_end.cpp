/*
 * Runs one fit by the way asked for. A numerical error of the minimiser is held as data while the
 * search from the other start is tried, and is thrown again only if no estimates come of it.
 */
#include "analysis/statistics/minimiser_end.h"

#include "analysis/statistics/run_statistics.h"
#include "toolkit/errors.h"

namespace quillon {

void MinimiserEnd::Rethrow(BinormalVariant variant, const std::vector<std::string>& sentences) const {
    std::string message = failure;
    const std::vector<std::string> led = ModelSentences(variant, sentences);
    // Failure "E" with sentences "A." and "B." becomes "E", a line break, then "A. B.".
    for (std::size_t k = 0; k < led.size(); ++k) message += (k == 0 ? "\n" : " ") + led[k];
    if (fatal) throw FatalNumericalError(message);
    throw FloatingPointError(message);
}

MinimiserEnd MinimizeOrFail(const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& start) {
    MinimiserEnd end;
    RealVector x = start;
    try {
        end.evaluations = minimise(x).evaluations;
        // Set only once minimise has returned, so a throw leaves point empty even if x was already
        // changed.
        end.point = x;
    } catch (const FloatingPointError& error) {
        end.failure = error.what();
    } catch (const FatalNumericalError& error) {
        end.failure = error.what();
        end.fatal = true;
    }
    return end;
}

FitToMaximum FitByWay(FitWay way, const BinormalObjective& objective, BinormalVariant variant,
                      const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& minimiserStart,
                      const RealVector& otherStart, const TableFacts& facts) {
    if (way == FitWay::Direct) return {ReachMaximumDirectly(objective, {otherStart, minimiserStart}, facts), 0};
    const MinimiserEnd minimiser = MinimizeOrFail(minimise, minimiserStart);
    FitToMaximum fit{ReachMaximum(objective, minimiser.point, minimiser.failure, otherStart, facts),
                     minimiser.evaluations};
    // Checked after ReachMaximum, because its search can yield estimates even where the minimiser
    // threw.
    if (!fit.reached.hasEstimates) minimiser.Rethrow(variant, fit.reached.polish.notes);
    return fit;
}

}  // namespace quillon
