#include "analysis/rating/rating_boundary.h"

#include <vector>

#include "analysis/likelihood/binormal_objective.h"
#include "model/inverse_normal.h"
#include "model/likelihood.h"

namespace quillon {

namespace {

// Added to a count below a criterion (and twice to the total) so that a
// share is never 0 or 1, as in the rating fit's start.
constexpr Real kShareCorrection = 0.5L;

// Index of lambda at rank 1 less one in the unequal-variance vector.
constexpr int kCriteriaOffset = kUnequalCriteriaOffset;

// The categories that hold Signal trials.
std::vector<int> UsedSignalCategories(const RatingTable& table) {
    std::vector<int> used;
    for (int c = 0; c <= table.criterionCount; ++c) {
        if (table.signalCategories[c] > 0.0L) used.push_back(c);
    }
    return used;
}

// Σ n·ln(n/total) over one kind's categories: its saturated log-likelihood.
Real SaturatedLogLik(const std::vector<Real>& counts) {
    Real total = 0.0L;
    for (const Real n : counts) total += n;
    Real sum = 0.0L;
    for (const Real n : counts) sum += CountLogTerm(n, n / total);
    return sum;
}

Real CorrectedDeviate(Real below, Real total) {
    return InverseNormal((below + kShareCorrection) / (total + 2.0L * kShareCorrection));
}

}  // namespace

std::optional<Real> RatingSigmaGrowthInfimum(const RatingTable& table) {
    const std::vector<int> used = UsedSignalCategories(table);
    if (used != std::vector<int>{0, table.criterionCount}) return std::nullopt;
    return -(SaturatedLogLik(table.noiseCategories) + SaturatedLogLik(table.signalCategories));
}

std::optional<RealVector> RatingFloorStart(const RatingTable& table) {
    const int d = table.criterionCount;
    const std::vector<int> used = UsedSignalCategories(table);
    const bool inner = used.size() == 1 && used[0] > 0 && used[0] < d;
    const bool neighbours = used.size() == 2 && used[1] == used[0] + 1;
    if (!inner && !neighbours) return std::nullopt;
    Real total = 0.0L;
    for (const Real n : table.noiseCategories) total += n;
    std::vector<Real> criterion(static_cast<std::size_t>(d) + 1);
    RealVector x;
    Real below = 0.0L;
    for (int rank = 1; rank <= d; ++rank) {
        below += table.noiseCategories[rank - 1];
        criterion[rank] = CorrectedDeviate(below, total);
        x[kCriteriaOffset + table.criterionAtRank(rank)] = criterion[rank];
    }
    // Category c lies between the criteria of ranks c and c + 1.
    if (inner) {
        x[1] = (criterion[used[0]] + criterion[used[0] + 1]) / 2.0L;
    } else {
        const Real lower = table.signalCategories[used[0]];
        const Real split = CorrectedDeviate(lower, lower + table.signalCategories[used[1]]);
        x[1] = criterion[used[1]] - BinormalObjective::sigmaFloor() * split;
    }
    x[2] = 0.0L;
    return x;
}

}  // namespace quillon
