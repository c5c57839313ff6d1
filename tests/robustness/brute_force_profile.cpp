#include "tests/robustness/brute_force_profile.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/minima.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace quillon {

namespace {

constexpr Real kSigmaFloor = 1e-3L;
constexpr Real kSigmaTop = 1e12L;
// log sigma_s's grid: each local minimum lies between two of its points.
constexpr int kSigmaGrid = 41;
// The split's grid, and how far it reaches either side of the estimate (a
// deviate), or (Az) in Φ⁻¹ of the way across the range.
constexpr int kSplitGrid = 25;
constexpr Real kHintReach = 8.0L;
constexpr Real kAzReach = 9.5L;
// Brent's method to this many bits of the argument: its error in the
// value is of the order of the square, far below 1e-12.
constexpr int kBrentBits = 32;
// Local minima of a grid above its lowest by more than this (in minus
// log-likelihood) are not refined.
constexpr Real kRefineWithin = 5.0L;
const Real kInfinity = std::numeric_limits<Real>::infinity();

// log Φ(z); below -150 (past erfc's range) by the tail's series.
Real LogPhi(Real z) {
    if (z > 5.0L) return std::log1p(-0.5L * std::erfc(z / std::sqrt(2.0L)));
    if (z > -150.0L) return std::log(0.5L * std::erfc(-z / std::sqrt(2.0L)));
    const Real w = 1.0L / (z * z);
    return -z * z / 2.0L - std::log(-z) - 0.5L * std::log(2.0L * M_PIl) + std::log1p(-w + 3.0L * w * w);
}

// φ(z)/Φ(z).
Real Mills(Real z) {
    if (z > -150.0L) return std::exp(-z * z / 2.0L - 0.5L * std::log(2.0L * M_PIl) - LogPhi(z));
    const Real w = 1.0L / (z * z);
    return -z / (1.0L - w + 3.0L * w * w);
}

// One row's minus log-likelihood as a function of its criterion c, with
// mu_s and sigma_s held, and its first two derivatives.
struct RowFunction {
    BruteRow row;
    Real mu, sigma;

    Real Value(Real c) const {
        const Real z = (mu - c) / sigma;
        return -(row.yesNoise * LogPhi(-c) + row.noNoise * LogPhi(c) + row.yesSignal * LogPhi(z) +
                 row.noSignal * LogPhi(-z));
    }
    Real Slope(Real c) const {
        const Real z = (mu - c) / sigma;
        return row.yesNoise * Mills(-c) - row.noNoise * Mills(c) +
               (row.yesSignal * Mills(z) - row.noSignal * Mills(-z)) / sigma;
    }
    Real Curvature(Real c) const {
        const Real z = (mu - c) / sigma;
        const Real a = Mills(-c), b = Mills(c), s = Mills(z), t = Mills(-z);
        return row.yesNoise * a * (a - c) + row.noNoise * b * (b + c) +
               (row.yesSignal * s * (s + z) + row.noSignal * t * (t - z)) / (sigma * sigma);
    }
};

// The row's minimum over c (convex: the root of the slope), started at c,
// which it leaves at the minimiser. Where the slope has no root within
// ±(40 + 40·sigma + |mu|), c stays on that edge: every probability the
// criterion moves is then 0 or 1 to the last bit.
Real RowMinimum(const RowFunction& f, Real& c) {
    const Real edge = 40.0L + 40.0L * f.sigma + std::fabs(f.mu);
    Real lo = -edge, hi = edge;
    if (f.Slope(lo) >= 0.0L) return f.Value(c = lo);
    if (f.Slope(hi) <= 0.0L) return f.Value(c = hi);
    c = std::clamp(c, lo, hi);
    for (int step = 0; step < 400; ++step) {
        const Real slope = f.Slope(c);
        (slope > 0.0L ? hi : lo) = c;
        const Real curvature = f.Curvature(c);
        Real next = curvature > 0.0L ? c - slope / curvature : (lo + hi) / 2.0L;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2.0L;
        const bool done = std::fabs(next - c) <= 1e-15L * std::fmax(1.0L, std::fabs(c));
        c = next;
        if (done || hi - lo <= 1e-15L * std::fmax(1.0L, std::fabs(c))) break;
    }
    return f.Value(c);
}

Real TableValue(const BruteTable& table, Real mu, Real sigma, std::vector<Real>& criteria) {
    Real sum = 0.0L;
    for (std::size_t i = 0; i < table.size(); ++i) sum += RowMinimum({table[i], mu, sigma}, criteria[i]);
    return sum;
}

// The minimum of f over [a, b] by Brent's method, and f at both ends (a
// minimum on the edge of the range).
template <class F>
Real Brent(F&& f, Real a, Real b) {
    const auto inside = boost::math::tools::brent_find_minima(f, a, b, kBrentBits);
    return std::fmin(inside.second, std::fmin(f(a), f(b)));
}

// The minimum of f over a grid's points, each local minimum within
// kRefineWithin of the lowest refined between its neighbours.
template <class F>
Real GridMinimum(F&& f, const std::vector<Real>& grid) {
    std::vector<Real> values;
    for (Real x : grid) values.push_back(f(x));
    const Real lowest = *std::min_element(values.begin(), values.end());
    Real best = lowest;
    const std::size_t n = grid.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool local = (i == 0 || values[i] <= values[i - 1]) && (i + 1 == n || values[i] <= values[i + 1]);
        if (!local || !(values[i] <= lowest + kRefineWithin)) continue;
        best = std::fmin(best, Brent(f, grid[i == 0 ? 0 : i - 1], grid[i + 1 == n ? n - 1 : i + 1]));
    }
    return best;
}

std::vector<Real> Grid(Real from, Real to, int points) {
    std::vector<Real> grid;
    for (int k = 0; k < points; ++k) grid.push_back(from + (to - from) * k / (points - 1));
    return grid;
}

}  // namespace

BruteTable BruteTableOf(const CountTable& counts) {
    BruteTable table;
    for (const CountRow& row : counts) {
        table.push_back({std::stold(row[kYesNoise]), std::stold(row[kNoNoise]), std::stold(row[kYesSignal]),
                         std::stold(row[kNoSignal])});
    }
    return table;
}

BruteForceDifference::BruteForceDifference(BruteTable first, BruteTable other, BruteQuantity quantity,
                                           bool freeSigma, Real firstHint, Real otherHint)
    : first_(std::move(first)), other_(std::move(other)), quantity_(quantity), freeSigma_(freeSigma) {
    firstHint_ = Deviate(firstHint);
    base_ = Minimum(first_, firstHint_) + Minimum(other_, Deviate(otherHint));
}

Real BruteForceDifference::Deviate(Real q) const {
    if (quantity_ != BruteQuantity::Az) return q;
    return std::sqrt(2.0L) * boost::math::quantile(boost::math::normal_distribution<Real>(), q);
}

Real BruteForceDifference::Profile(const BruteTable& table, Real q) const {
    if (quantity_ == BruteQuantity::Az && !(q > 0.0L && q < 1.0L)) return kInfinity;
    return DeviateProfile(table, Deviate(q));
}

Real BruteForceDifference::DeviateProfile(const BruteTable& table, Real x) const {
    auto muAt = [&](Real sigma) {
        return quantity_ == BruteQuantity::MuS ? x : x * std::sqrt((1.0L + sigma * sigma) / 2.0L);
    };
    std::vector<Real> criteria(table.size(), 0.0L);
    if (!freeSigma_) return TableValue(table, muAt(1.0L), 1.0L, criteria);
    auto at = [&](Real logSigma) {
        const Real sigma = std::exp(logSigma);
        return TableValue(table, muAt(sigma), sigma, criteria);
    };
    return GridMinimum(at, Grid(std::log(kSigmaFloor), std::log(kSigmaTop), kSigmaGrid));
}

Real BruteForceDifference::Minimum(const BruteTable& table, Real hint) const {
    auto profile = [&](Real x) { return DeviateProfile(table, x); };
    return GridMinimum(profile, Grid(hint - kHintReach, hint + kHintReach, 2 * kSplitGrid));
}

Real BruteForceDifference::Deviance(Real d) const {
    if (quantity_ != BruteQuantity::Az) {
        auto split = [&](Real g) { return DeviateProfile(first_, g) + DeviateProfile(other_, g + d); };
        return 2.0L * (GridMinimum(split, Grid(firstHint_ - kHintReach, firstHint_ + kHintReach, 2 * kSplitGrid)) -
                       base_);
    }
    // g within the range that leaves both Az inside (0, 1), as Φ(s) of the
    // way across it, so that the grid reaches an Az of 1 - 1e-20.
    const Real lo = std::fmax(0.0L, -d), hi = std::fmin(1.0L, 1.0L - d);
    if (!(hi > lo)) return kInfinity;
    auto split = [&](Real s) {
        const Real g = lo + (hi - lo) * boost::math::cdf(boost::math::normal_distribution<Real>(), s);
        return Profile(first_, g) + Profile(other_, g + d);
    };
    return 2.0L * (GridMinimum(split, Grid(-kAzReach, kAzReach, 2 * kSplitGrid)) - base_);
}

}  // namespace quillon
