#include "analysis/rating/rating_boundary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/maximum/trust_region_search.h"
#include "analysis/run/yes_no_boundary.h"
#include "model/inverse_normal.h"
#include "model/likelihood.h"

namespace quillon {

namespace {

// Added to a count below a criterion (and twice to the total) so that a
// share is never 0 or 1, as in the rating fit's start.
constexpr Real kShareCorrection = 0.5L;

// Index of lambda at rank 1 less one in the unequal-variance vector.
constexpr int kCriteriaOffset = kUnequalCriteriaOffset;

// How far mu_s stands off on the way to the separated supremum: the Noise
// and the Signal trials' criteria then lie kRunawayDeviate apart at least
// from the other kind's mean, where its tail is below 1e-300.
constexpr Real kSeparationMu = 2.0L * kRunawayDeviate;

// The categories that hold Signal trials.
std::vector<int> UsedSignalCategories(const RatingTable& table) {
    std::vector<int> used;
    for (int c = 0; c <= table.criterionCount; ++c) {
        if (table.signalCategories[c] > 0.0L) used.push_back(c);
    }
    return used;
}

// The lowest and the highest category with a positive count.
struct UsedSpan {
    int lowest;
    int highest;
};

UsedSpan SpanOf(const std::vector<Real>& counts) {
    const auto used = [](Real n) { return n > 0.0L; };
    const auto first = std::find_if(counts.begin(), counts.end(), used);
    const auto last = std::find_if(counts.rbegin(), counts.rend(), used);
    return {static_cast<int>(first - counts.begin()), static_cast<int>(counts.rend() - last) - 1};
}

Real Total(const std::vector<Real>& counts) {
    Real total = 0.0L;
    for (const Real n : counts) total += n;
    return total;
}

// The share of one kind's trials rated below the criterion of `rank`: in
// the categories 0..rank - 1.
Real ShareBelow(const std::vector<Real>& counts, int rank) {
    Real below = 0.0L;
    for (int c = 0; c < rank; ++c) below += counts[c];
    return below / Total(counts);
}

// Σ n·ln(n/total) over one kind's categories: its saturated log-likelihood.
Real SaturatedLogLik(const std::vector<Real>& counts) {
    const Real total = Total(counts);
    Real sum = 0.0L;
    for (const Real n : counts) sum += CountLogTerm(n, n / total);
    return sum;
}

Real CorrectedDeviate(Real below, Real total) {
    return InverseNormal((below + kShareCorrection) / (total + 2.0L * kShareCorrection));
}

// Every Noise trial at or below the lowest category with Signal trials:
// mu_s runs off upwards.
bool SeparatedUpwards(const RatingTable& table) {
    return SpanOf(table.noiseCategories).highest <= SpanOf(table.signalCategories).lowest;
}

}  // namespace

bool RatingSeparated(const RatingTable& table) {
    return SeparatedUpwards(table) || SpanOf(table.signalCategories).highest <= SpanOf(table.noiseCategories).lowest;
}

Real RatingSaturatedObjective(const RatingTable& table) {
    return -(SaturatedLogLik(table.noiseCategories) + SaturatedLogLik(table.signalCategories));
}

// Upwards, the criteria of ranks up to the lowest Signal category's lie
// among the Noise trials and the rest among the Signal trials; downwards
// the criteria of ranks above the highest Signal category's lie among the
// Noise trials. A criterion on the Noise side with every Noise trial on one
// side of it (the one next to the Signal side) stands halfway to mu_s.
// Every other share is strictly between 0 and 1: a category without trials
// of either kind is merged or is no category.
RealVector RatingSeparationPoint(const RatingTable& table, const BinormalObjective& objective) {
    const bool upwards = SeparatedUpwards(table);
    const Real mu = upwards ? kSeparationMu : -kSeparationMu;
    const int split = upwards ? SpanOf(table.signalCategories).lowest : SpanOf(table.signalCategories).highest;
    RealVector x;
    x[1] = mu;
    if (objective.sigmaFree()) x[2] = std::sqrt(1.0L - BinormalObjective::sigmaFloor());
    for (int rank = 1; rank <= table.criterionCount; ++rank) {
        const bool noiseSide = upwards ? rank <= split : rank > split;
        Real criterion = 0.0L;
        if (noiseSide) {
            const Real share = ShareBelow(table.noiseCategories, rank);
            criterion = share > 0.0L && share < 1.0L ? InverseNormal(share) : mu / 2.0L;
        } else {
            criterion = mu + InverseNormal(ShareBelow(table.signalCategories, rank));
        }
        x[objective.firstCriterion() + table.criterionAtRank(rank) - 1] = criterion;
    }
    return x;
}

std::optional<Real> RatingSigmaGrowthInfimum(const RatingTable& table) {
    const UsedSpan noise = SpanOf(table.noiseCategories);
    const auto between = table.signalCategories.begin();
    if (std::any_of(between + noise.lowest + 1, between + noise.highest, [](Real n) { return n > 0.0L; })) {
        return std::nullopt;
    }
    return RatingSaturatedObjective(table);
}

// The finite criteria (ranks lowest + 1 .. highest of the Noise span) take
// the common Signal share q below them, so mu_s = -S·Φ⁻¹(q); the criteria
// outside keep their own Signal shares with c = S·(Φ⁻¹(share) - Φ⁻¹(q)),
// far beyond every Noise trial. On a table that is not separated q lies
// strictly between 0 and 1, the finite criteria's Noise shares do too, and
// the Signal shares outside are not 0 or 1 (a category outside the Noise
// span holds Signal trials, or it would be merged or no category).
RealVector RatingSigmaGrowthPoint(const RatingTable& table) {
    const UsedSpan noise = SpanOf(table.noiseCategories);
    const Real sigma = kGrowthPathSigma;
    const Real common = InverseNormal(ShareBelow(table.signalCategories, noise.lowest + 1));
    RealVector x;
    x[1] = -sigma * common;
    x[2] = std::sqrt(sigma - BinormalObjective::sigmaFloor());
    for (int rank = 1; rank <= table.criterionCount; ++rank) {
        Real criterion = 0.0L;
        if (rank <= noise.lowest) {
            const Real own = InverseNormal(ShareBelow(table.signalCategories, rank));
            criterion = std::min(sigma * (own - common), -kRunawayDeviate);
        } else if (rank <= noise.highest) {
            criterion = InverseNormal(ShareBelow(table.noiseCategories, rank));
        } else {
            const Real own = InverseNormal(ShareBelow(table.signalCategories, rank));
            criterion = std::max(sigma * (own - common), kRunawayDeviate);
        }
        x[kCriteriaOffset + table.criterionAtRank(rank)] = criterion;
    }
    return x;
}

std::optional<RealVector> RatingFloorStart(const RatingTable& table) {
    const int d = table.criterionCount;
    const std::vector<int> used = UsedSignalCategories(table);
    const bool inner = used.size() == 1 && used[0] > 0 && used[0] < d;
    const bool neighbours = used.size() == 2 && used[1] == used[0] + 1;
    if (!inner && !neighbours) return std::nullopt;
    const Real total = Total(table.noiseCategories);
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
