#include "analysis/likelihood/yes_no_objective.h"

#include <cmath>
#include <limits>

#include "model/likelihood.h"
#include "model/normal.h"

namespace quillon {

namespace {

// The derivatives in z of one binomial's share of the objective,
// -below·ln Φ(z) - above·ln(1 - Φ(z)). With the hazards h = φ/Φ and
// k = φ/(1 - Φ), and Φ' = φ, φ' = -zφ:
//   first  = -below·h + above·k
//   second =  below·h·(z + h) + above·k·(k - z)
// A count <= 0 adds nothing, as in CountLogTerm.
struct BinomialSlope {
    Real first = 0.0L;
    Real second = 0.0L;
    Real scale = 0.0L;  // |terms| of first
};

// cdfBelow, cdfAbove and density are Φ(z), 1 - Φ(z) and φ(z), as the
// objective's value took them.
std::optional<BinomialSlope> SlopeAt(Real below, Real above, Real z, Real cdfBelow, Real cdfAbove, Real density) {
    BinomialSlope slope;
    if (below > 0.0L) {
        if (!(cdfBelow > 0.0L)) return std::nullopt;
        const Real h = density / cdfBelow;
        slope.first -= below * h;
        slope.second += below * h * (z + h);
        slope.scale += below * h;
    }
    if (above > 0.0L) {
        if (!(cdfAbove > 0.0L)) return std::nullopt;
        const Real k = density / cdfAbove;
        slope.first += above * k;
        slope.second += above * k * (k - z);
        slope.scale += above * k;
    }
    return slope;
}

// One nonzero component of the gradient of z.
struct Dependency {
    int index;
    Real slope;
};

}  // namespace

std::optional<Real> RowCriterionLimit(const FitData& data, int i) {
    constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
    if (!(data.YesNoise[i] > 0.0L) && !(data.YesSignal[i] > 0.0L)) return kInfinity;
    if (!(data.NoNoise[i] > 0.0L) && !(data.NoSignal[i] > 0.0L)) return -kInfinity;
    return std::nullopt;
}

YesNoObjective::YesNoObjective(const FitData& data, BinormalVariant variant)
    : data_(data), variant_(variant), unbounded_(findUnboundedParameters()) {}

int YesNoObjective::parameterCount() const {
    return firstCriterion() - 1 + data_.NData;
}

Real YesNoObjective::value(const RealVector& x) const {
    return NegLogLikDirectTails(data_, variant_, x);
}

// For the Signal trials z = (lambda - mu)/sigma, so with s = 1/sigma
//   dz/dlambda = s, dz/dmu = -s, dz/dsigma = -z·s,
//   d²z/dlambda dsigma = -s², d²z/dmu dsigma = s², d²z/dsigma² = 2z·s²,
// and the other second derivatives of z vanish; each binomial adds
// F''(z)·∇z·∇zᵀ + F'(z)·∇²z to the Hessian and F'(z)·∇z to the gradient.
std::optional<Expansion> YesNoObjective::expand(const RealVector& x) const {
    Expansion e;
    RowProbabilityTable rows;
    e.value = NegLogLikDirectTails(data_, variant_, x, &rows);
    const bool free = sigmaFree();
    const Real sigma = sigmaS(x);
    const Real s = 1.0L / sigma;
    constexpr int kMu = 1;
    constexpr int kSigma = 2;
    for (int i = 1; i <= data_.NData; ++i) {
        const int l = firstCriterion() + i - 1;
        const Real criterion = x[l];
        // A criterion at ±∞ (atLimits) fits its row's one-sided answers
        // exactly, whatever the other parameters: the row adds nothing.
        if (std::isinf(criterion)) {
            if (RowCriterionLimit(data_, i) != criterion) return std::nullopt;
            continue;
        }

        const RowProbabilities& row = rows[i];
        const auto noise = SlopeAt(data_.NoNoise[i], data_.YesNoise[i], criterion, row.noiseBelow, row.noiseAbove,
                                   row.noiseDensity);
        if (!noise) return std::nullopt;
        e.gradient[l] += noise->first;
        e.hessian[l][l] += noise->second;
        e.gradientScale[l] += noise->scale;

        const Real z = row.z;
        const auto signal = SlopeAt(data_.NoSignal[i], data_.YesSignal[i], z, row.signalBelow, row.signalAbove,
                                    row.signalDensity);
        if (!signal) return std::nullopt;
        const int count = free ? 3 : 2;
        const Dependency dz[3] = {{l, s}, {kMu, -s}, {kSigma, -z * s}};
        for (int a = 0; a < count; ++a) {
            e.gradient[dz[a].index] += signal->first * dz[a].slope;
            e.gradientScale[dz[a].index] += signal->scale * std::fabs(dz[a].slope);
            for (int b = 0; b < count; ++b) {
                e.hessian[dz[a].index][dz[b].index] += signal->second * dz[a].slope * dz[b].slope;
            }
        }
        if (free) AddSignalDeviateCurvature(e, l, signal->first, z, s);
    }
    return e;
}

std::vector<CellGroup> YesNoObjective::cellGroups(const RealVector& x) const {
    std::vector<CellGroup> groups;
    const Real mu = muS(x);
    const Real sigma = sigmaS(x);
    for (int i = 1; i <= data_.NData; ++i) {
        const Real criterion = lambda(x, i);
        const NormalTails noise = NormalTailsAndDensity(criterion);
        const NormalTails signal = NormalTailsAndDensity((criterion - mu) / sigma);
        groups.push_back({{data_.NoNoise[i], data_.YesNoise[i]}, {noise.below, noise.above}});
        groups.push_back({{data_.NoSignal[i], data_.YesSignal[i]}, {signal.below, signal.above}});
    }
    return groups;
}

std::vector<int> YesNoObjective::unboundedWithLocationHeld() const {
    std::vector<int> unbounded;
    for (int i = 1; i <= data_.NData; ++i) {
        if (RowCriterionLimit(data_, i)) unbounded.push_back(firstCriterion() + i - 1);
    }
    return unbounded;
}

std::vector<int> YesNoObjective::findUnboundedParameters() const {
    const int n = data_.NData;
    Real noiseNo = 0.0L, noiseYes = 0.0L, signalNo = 0.0L, signalYes = 0.0L;
    for (int i = 1; i <= n; ++i) {
        noiseNo += std::fmax(data_.NoNoise[i], 0.0L);
        noiseYes += std::fmax(data_.YesNoise[i], 0.0L);
        signalNo += std::fmax(data_.NoSignal[i], 0.0L);
        signalYes += std::fmax(data_.YesSignal[i], 0.0L);
    }
    std::vector<int> unbounded;
    if (!(noiseNo > 0.0L) || !(noiseYes > 0.0L)) {
        for (int j = 1; j <= parameterCount(); ++j) unbounded.push_back(j);
        return unbounded;
    }
    if (!(signalNo > 0.0L) || !(signalYes > 0.0L)) {
        unbounded.push_back(1);
        if (sigmaFree()) unbounded.push_back(2);
    }
    for (int index : unboundedWithLocationHeld()) unbounded.push_back(index);
    return unbounded;
}

RealVector YesNoObjective::atLimits(const RealVector& x) const {
    RealVector limited = x;
    const std::vector<int> unbounded = unboundedParameters();
    if (static_cast<int>(unbounded.size()) == parameterCount()) return limited;
    for (int index : unbounded) {
        const int row = index - firstCriterion() + 1;
        if (row >= 1) limited[index] = *RowCriterionLimit(data_, row);
    }
    return limited;
}

}  // namespace quillon
