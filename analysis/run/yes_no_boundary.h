#pragma once
// Where the likelihood of a yes/no table goes at the edge of the parameter
// space, from the counts alone. Rows whose criteria go to their limits (no
// YES, or no NO, answers at all) fit their answers exactly there and are
// left out of everything here.
//
// In normal-deviate coordinates every model is a line through the rows'
// points (Zf, Zh). As sigma_s grows the line turns flat: every row with
// both answers on Noise trials keeps its own false-alarm rate and takes one
// common hit rate p; a row without false alarms may slide down its edge
// (Zf to -∞), so it takes its own hit rate where that lies below p, and a
// row without correct rejections likewise above p. As mu_s runs off the
// line leaves the square through its upper edge (or its lower one): only
// rows with no false alarms or no misses (or the mirror) keep a likelihood.

#include <optional>
#include <vector>

#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon {

// The rows that mu_s running off fits exactly, where every row whose
// criterion stays finite is one of them (and there is at least one): the
// likelihood then rises to the saturated model's, which no point reaches.
// Empty where mu_s running off loses some row's counts.
std::vector<int> SeparatedRows(const FitData& data);

// The infimum of the unequal-variance objective as sigma_s grows: the
// saturated false-alarm rates and the best common hit rate p (a concave
// maximisation in p, by bisection on its slope).
Real SigmaGrowthInfimum(const FitData& data);

// A point of the unequal-variance model on the way to that infimum, with
// sigma_s = kGrowthPathSigma: every row that takes the common hit rate has it
// to within about 1e-8 in its deviate, so the objective there lies above the
// infimum by a few units in the eighth digit of a single count's term at
// most, far within 1e-6 of it.
RealVector SigmaGrowthPoint(const FitData& data);

// What the estimates tend to on the way to that infimum, where sigma_s and
// mu_s grow without bound: the line's intercept mu_s/sigma_s tends to the
// deviate c of the common hit rate (so b to 0, d_a to √2·c and Az to Φ(c)),
// each criterion of a row that keeps its false-alarm rate to minus that
// rate's deviate, and every other criterion to ±∞ (its Noise trials' deviate
// slides to the edge, or its Signal deviate stays put while sigma_s grows).
struct SigmaGrowthLimits {
    Real intercept = 0.0L;
    std::vector<Real> criteria;  // criteria[i - 1] is row i's
};

SigmaGrowthLimits SigmaGrowthLimitsOf(const FitData& data);

// The sigma_s of SigmaGrowthPoint: large enough that the line is flat to
// 1e-9, small enough that mu_s = sigma_s·c keeps 9 digits below the point
// in an 80-bit real.
inline constexpr Real kGrowthPathSigma = 1e9L;

// Where every trial of a kind got one answer (every Noise trial YES, say),
// the supremum is the saturated likelihood of the other kind's trials: each
// row at its own rate there, the one-answer kind answered so to rounding.
// This point of the variant's model (sigma_s = 1) lies on the way to it:
// each row's deviate of the other kind at its own rate (±kRunawayDeviate
// for a rate of 0 or 1), and the criteria with mu_s kRunawayDeviate beyond
// every one of them on the one-answer side, where those trials fit to
// within Φ(-40) ≈ 1e-350 each.
RealVector OneAnswerPoint(const FitData& data, BinormalVariant variant);

// A start for the best unequal-variance point with sigma_s on its floor,
// where the line is all but vertical: mu_s at the pooled false-alarm rate's
// place and each criterion just off it by its row's hit deviate, so that
// every row's deviates are moderate.
RealVector FloorStart(const FitData& data);

}  // namespace quillon
