/*
 * Carries out one fit, either through the minimiser or by the direct searches alone, and turns the
 * way the minimiser ended into what ReachMaximum takes. A numerical error and a used-up evaluation
 * bound both arrive there as an empty point with a failure sentence, while a user's stop keeps its
 * point.
 */
#include "analysis/maximum/minimiser_end.h"

#include <string>

#include "analysis/maximum/way_end.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

// Why the minimiser's point does not count, where it used up its evaluations.
Sentence WorkBoundFailure(std::uint64_t evaluations) {
    // A clause without capital or full stop, since OtherWaySentence sets it inside brackets.
    return Said(QUILLON_SENTENCE("Account", "it did not converge within %1 evaluations"),
                {Words(std::to_string(evaluations))});
}

constexpr SentencePattern kStoppedSentence = QUILLON_SENTENCE(
    "Account", "The minimiser was stopped before it converged; the fit went on from the point it had reached.");

}  // namespace

MinimiserEnd MinimizeOrFail(const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& start) {
    MinimiserEnd end;
    RealVector x = start;
    try {
        const MinimizeSummary summary = minimise(x);
        end.evaluations = summary.evaluations;
        end.cut = summary.cut;
        // Copied only once minimise has returned: a throw midway leaves the point empty, however
        // far x had moved.
        end.point = x;
    } catch (const FloatingPointError& error) {
        end.failure = error.told();
    } catch (const FatalNumericalError& error) {
        end.failure = error.told();
    }
    return end;
}

FitToMaximum FitByWay(FitWay way, const BinormalObjective& objective,
                      const std::function<MinimizeSummary(RealVector&)>& minimise, const RealVector& minimiserStart,
                      const RealVector& otherStart, const TableFacts& facts) {
    const std::vector<RealVector> searchStarts{otherStart, minimiserStart};
    // Where every trial of a kind got one answer the table's own point is
    // the supremum; without that point the minimiser's stands for it.
    const bool noMaximumToChase = facts.separated && (!LocationRunsOff(objective) || facts.separationPoint);
    if (way == FitWay::Direct || noMaximumToChase) return {ReachMaximumDirectly(objective, searchStarts, facts), 0};
    const MinimiserEnd minimiser = MinimizeOrFail(minimise, minimiserStart);
    // The point reached is dropped here, so without a maximum the estimates come from the
    // searches; the evaluations spent are still reported.
    if (minimiser.cut == MinimiserCut::WorkBound) {
        return {ReachMaximum(objective, std::nullopt, WorkBoundFailure(minimiser.evaluations), searchStarts, facts),
                minimiser.evaluations};
    }
    FitToMaximum fit{ReachMaximum(objective, minimiser.point, minimiser.failure, searchStarts, facts),
                     minimiser.evaluations};
    // Added last because SettleAccount replaces the notes with its own list.
    if (minimiser.cut == MinimiserCut::Stopped) fit.reached.polish.notes.push_back(Said(kStoppedSentence));
    return fit;
}

}  // namespace quillon
