#include "analysis/run/yes_no_boundary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/run/plotted_deviate.h"
#include "model/inverse_normal.h"
#include "model/likelihood.h"
#include "model/normal.h"

namespace quillon {

namespace {

// Bisection steps on the common hit rate's deviate: 80 halvings of
// [-kRunawayDeviate, kRunawayDeviate] leave an interval far below the
// rounding of the deviate itself; the value is flat there to second order.
constexpr int kBisectionSteps = 80;

bool Finite(const FitData& data, int i) { return !RowCriterionLimit(data, i); }

// The best a binomial of `yes` and `no` counts can do at its own rate, as
// the objective counts it (no binomial coefficient).
Real SaturatedLogLik(Real yes, Real no) {
    const Real total = yes + no;
    if (!(total > 0.0L)) return 0.0L;
    return CountLogTerm(yes, yes / total) + CountLogTerm(no, no / total);
}

// How a row's hit rate follows the common rate p as sigma_s grows.
enum class HitRule {
    Common,      // false alarms and correct rejections: the hit rate is p
    AtMostOwn,   // no false alarms: its own hit rate where that is below p
    AtLeastOwn,  // no correct rejections: its own hit rate where that is above p
    Own,         // no Noise trials at all: its own hit rate
};

HitRule RuleOf(const FitData& data, int i) {
    const bool yes = data.YesNoise[i] > 0.0L;
    const bool no = data.NoNoise[i] > 0.0L;
    if (yes && no) return HitRule::Common;
    if (no) return HitRule::AtMostOwn;
    if (yes) return HitRule::AtLeastOwn;
    return HitRule::Own;
}

// Whether row i takes p (rather than its own rate) at the common rate
// p = tails.below: its own rate lies on the far side of p.
bool TakesCommonRate(const FitData& data, int i, const NormalTails& tails) {
    const Real yes = data.YesSignal[i];
    const Real no = data.NoSignal[i];
    // own rate yes/(yes + no) compared with p without dividing.
    switch (RuleOf(data, i)) {
        case HitRule::Common: return true;
        case HitRule::AtMostOwn: return yes * tails.above > no * tails.below;
        case HitRule::AtLeastOwn: return yes * tails.above < no * tails.below;
        case HitRule::Own: break;
    }
    return false;
}

// The slope of the log-likelihood in p at the common rate p = Φ(c), times
// p(1 - p) (which keeps its sign): Σ yes·(1 - p) - no·p over the rows that
// take p. It falls as c rises.
Real ScaledSlope(const FitData& data, Real c) {
    const NormalTails tails = NormalTailsAndDensity(c);
    Real slope = 0.0L;
    for (int i = 1; i <= data.NData; ++i) {
        if (Finite(data, i) && TakesCommonRate(data, i, tails)) {
            slope += data.YesSignal[i] * tails.above - data.NoSignal[i] * tails.below;
        }
    }
    return slope;
}

// Where a row's criterion stands on the way to the infimum with sigma_s = S
// and mu_s = S·c: the row's hit deviate (mu_s - lambda)/S is c where it
// takes the common rate, its own where it keeps that; a row without false
// alarms (or without correct rejections) that takes the common rate sits at
// +kRunawayDeviate (or -kRunawayDeviate), where its Noise trials fit to
// rounding and its hit deviate moves by less than 1e-7.
Real CriterionOnTheWay(const FitData& data, int i, Real c, Real sigma, const NormalTails& tails) {
    const Real mu = sigma * c;
    if (!TakesCommonRate(data, i, tails)) return mu - sigma * DeviateOfRate(data.YesSignal[i], data.NoSignal[i]).deviate;
    switch (RuleOf(data, i)) {
        case HitRule::Common: return -DeviateOfRate(data.YesNoise[i], data.NoNoise[i]).deviate;
        case HitRule::AtMostOwn: return kRunawayDeviate;
        case HitRule::AtLeastOwn: return -kRunawayDeviate;
        case HitRule::Own: break;
    }
    return 0.0L;
}

// The deviate of a row's own rate, a rate of 0 or 1 at ∓kRunawayDeviate
// (its trials fit to rounding there); 0 without trials.
Real OwnDeviate(Real yes, Real no) {
    if (!(yes + no > 0.0L)) return 0.0L;
    if (!(yes > 0.0L)) return -kRunawayDeviate;
    if (!(no > 0.0L)) return kRunawayDeviate;
    return InverseNormal(yes / (yes + no));
}

// Whether no row has a count in `cells`.
bool NoneIn(const std::vector<Real>& cells, int rows) {
    return std::all_of(cells.begin() + 1, cells.begin() + 1 + rows, [](Real count) { return !(count > 0.0L); });
}

}  // namespace

std::vector<int> SeparatedRows(const FitData& data) {
    std::vector<int> rows;
    bool upward = true;    // no false alarms or no misses in every row
    bool downward = true;  // no correct rejections or no hits in every row
    for (int i = 1; i <= data.NData; ++i) {
        if (!Finite(data, i)) continue;
        rows.push_back(i);
        upward = upward && (!(data.YesNoise[i] > 0.0L) || !(data.NoSignal[i] > 0.0L));
        downward = downward && (!(data.NoNoise[i] > 0.0L) || !(data.YesSignal[i] > 0.0L));
    }
    if (!upward && !downward) rows.clear();
    return rows;
}

// The deviate c of the best common hit rate p = Φ(c) as sigma_s grows.
Real CommonHitDeviate(const FitData& data) {
    Real low = -kRunawayDeviate;
    Real high = kRunawayDeviate;
    for (int step = 0; step < kBisectionSteps; ++step) {
        const Real middle = 0.5L * (low + high);
        (ScaledSlope(data, middle) > 0.0L ? low : high) = middle;
    }
    return 0.5L * (low + high);
}

Real SigmaGrowthInfimum(const FitData& data) {
    const NormalTails tails = NormalTailsAndDensity(CommonHitDeviate(data));
    Real logLik = 0.0L;
    for (int i = 1; i <= data.NData; ++i) {
        if (!Finite(data, i)) continue;
        logLik += SaturatedLogLik(data.YesNoise[i], data.NoNoise[i]);
        if (TakesCommonRate(data, i, tails)) {
            logLik += CountLogTerm(data.YesSignal[i], tails.below) + CountLogTerm(data.NoSignal[i], tails.above);
        } else {
            logLik += SaturatedLogLik(data.YesSignal[i], data.NoSignal[i]);
        }
    }
    return -logLik;
}

RealVector SigmaGrowthPoint(const FitData& data) {
    const Real c = CommonHitDeviate(data);
    const NormalTails tails = NormalTailsAndDensity(c);
    RealVector x;
    x[1] = kGrowthPathSigma * c;
    x[2] = std::sqrt(kGrowthPathSigma - BinormalObjective::sigmaFloor());
    for (int i = 1; i <= data.NData; ++i) {
        // Rows whose criteria go to their limits are set there by the objective.
        x[kUnequalCriteriaOffset + i] = Finite(data, i) ? CriterionOnTheWay(data, i, c, kGrowthPathSigma, tails) : 0.0L;
    }
    return x;
}

// With sigma_s = 1 a row's Noise YES rate is Φ(-lambda_i) and its Signal YES
// rate Φ(mu_s - lambda_i). Where the Noise trials have one answer, each row's
// mu_s - lambda_i is its own hit deviate and mu_s moves all criteria
// kRunawayDeviate past every hit deviate; where the Signal trials have one
// answer, each -lambda_i is its own false-alarm deviate and mu_s stands
// kRunawayDeviate past every criterion.
RealVector OneAnswerPoint(const FitData& data, BinormalVariant variant) {
    const int rows = data.NData;
    const int offset = variant == BinormalVariant::Equal ? kEqualCriteriaOffset : kUnequalCriteriaOffset;
    const bool noiseOneAnswer = NoneIn(data.YesNoise, rows) || NoneIn(data.NoNoise, rows);
    std::vector<Real> deviates;
    for (int i = 1; i <= rows; ++i) {
        deviates.push_back(noiseOneAnswer ? OwnDeviate(data.YesSignal[i], data.NoSignal[i])
                                          : -OwnDeviate(data.YesNoise[i], data.NoNoise[i]));
    }
    // Whether the one-answer kind's answers are all YES.
    const bool yes = noiseOneAnswer ? NoneIn(data.NoNoise, rows) : NoneIn(data.NoSignal, rows);
    RealVector x;
    if (deviates.empty()) return x;
    const auto [lowest, highest] = std::minmax_element(deviates.begin(), deviates.end());
    if (noiseOneAnswer) {
        // Noise YES everywhere puts every criterion far below 0: mu_s far below every hit deviate.
        x[1] = yes ? *lowest - kRunawayDeviate : *highest + kRunawayDeviate;
        for (int i = 1; i <= rows; ++i) x[offset + i] = x[1] - deviates[static_cast<std::size_t>(i - 1)];
    } else {
        x[1] = yes ? *highest + kRunawayDeviate : *lowest - kRunawayDeviate;
        for (int i = 1; i <= rows; ++i) x[offset + i] = deviates[static_cast<std::size_t>(i - 1)];
    }
    if (variant == BinormalVariant::Unequal) x[2] = std::sqrt(1.0L - BinormalObjective::sigmaFloor());
    return x;
}

// A row with both answers on its Noise trials keeps its criterion where
// the point on the way has it; every other criterion goes on to ±∞, on the
// side where that point puts it (a row at its criterion's limit is there
// already).
SigmaGrowthLimits SigmaGrowthLimitsOf(const FitData& data) {
    const Real c = CommonHitDeviate(data);
    const NormalTails tails = NormalTailsAndDensity(c);
    SigmaGrowthLimits limits;
    limits.intercept = c;
    for (int i = 1; i <= data.NData; ++i) {
        if (const std::optional<Real> limit = RowCriterionLimit(data, i)) {
            limits.criteria.push_back(*limit);
            continue;
        }
        const Real onTheWay = CriterionOnTheWay(data, i, c, kGrowthPathSigma, tails);
        const bool stays = RuleOf(data, i) == HitRule::Common;
        limits.criteria.push_back(stays ? onTheWay : std::copysign(std::numeric_limits<Real>::infinity(), onTheWay));
    }
    return limits;
}

RealVector FloorStart(const FitData& data) {
    Real yes = 0.0L;
    Real no = 0.0L;
    for (int i = 1; i <= data.NData; ++i) {
        if (!Finite(data, i)) continue;
        yes += data.YesNoise[i];
        no += data.NoNoise[i];
    }
    RealVector x;
    // The line stands at Zf = -mu_s; every criterion sits by it.
    const Real mu = yes + no > 0.0L ? -DeviateOfRate(yes, no).deviate : 0.0L;
    x[1] = mu;
    x[2] = 0.0L;
    const Real floor = BinormalObjective::sigmaFloor();
    for (int i = 1; i <= data.NData; ++i) {
        const Real trials = data.YesSignal[i] + data.NoSignal[i];
        const Real hit = trials > 0.0L ? DeviateOfRate(data.YesSignal[i], data.NoSignal[i]).deviate : 0.0L;
        x[kUnequalCriteriaOffset + i] = mu - floor * hit;
    }
    return x;
}

}  // namespace quillon
