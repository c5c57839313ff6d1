#include "analysis/rating/rating_objective.h"

#include <algorithm>
#include <cmath>

#include "model/checked_arithmetic.h"
#include "model/likelihood.h"
#include "model/normal.h"

namespace quillon {

namespace {

// Index of sigma_s in the natural parameters of a model with a free sigma_s.
constexpr int kSigma = 2;
constexpr int kMu = 1;

// One kind of trial's side of the model at a point: the deviate of every
// criterion under that kind's distribution, and the probability of every
// category.
struct CategoryCurve {
    std::vector<Real> z;            // z[r] for the criterion of rank r = 1..D; z[0] unused
    std::vector<Real> probability;  // categories 0..D
};

// The derivatives of one kind of trial's share of the objective,
// -Σ n_r·ln P_r, in the deviates z_1..z_D. z_r bounds category r - 1 from
// above and category r from below, so with u = φ(z_r)/P_(r-1),
// v = φ(z_r)/P_r and φ' = -zφ:
//   dF/dz_r            = -n_(r-1)·u + n_r·v
//   d²F/dz_r²          =  n_(r-1)·u·(z_r + u) + n_r·v·(v - z_r)
//   d²F/dz_r dz_(r+1)  = -n_r·φ(z_r)·φ(z_(r+1)) / P_r²
// and no other pair of deviates shares a category. A count <= 0 adds
// nothing, as in CountLogTerm.
struct DeviateSlopes {
    std::vector<Real> first;     // by rank
    std::vector<Real> second;    // by rank
    std::vector<Real> coupling;  // coupling[r] joins ranks r and r + 1
    std::vector<Real> scale;     // by rank, |terms| of first
};

std::optional<DeviateSlopes> SlopesOf(const CategoryCurve& curve, const std::vector<Real>& counts) {
    const std::size_t d = curve.z.size() - 1;
    for (std::size_t c = 0; c <= d; ++c) {
        if (counts[c] > 0.0L && !(curve.probability[c] > 0.0L)) return std::nullopt;
    }
    DeviateSlopes slopes{std::vector<Real>(d + 1), std::vector<Real>(d + 1), std::vector<Real>(d + 1),
                         std::vector<Real>(d + 1)};
    std::vector<Real> density(d + 1);
    for (std::size_t r = 1; r <= d; ++r) density[r] = NormalPdf(curve.z[r]);
    for (std::size_t r = 1; r <= d; ++r) {
        const Real z = curve.z[r];
        const Real below = counts[r - 1];
        const Real above = counts[r];
        if (below > 0.0L) {
            const Real u = density[r] / curve.probability[r - 1];
            slopes.first[r] -= below * u;
            slopes.second[r] += below * u * (z + u);
            slopes.scale[r] += below * u;
        }
        if (above > 0.0L) {
            const Real v = density[r] / curve.probability[r];
            slopes.first[r] += above * v;
            slopes.second[r] += above * v * (v - z);
            slopes.scale[r] += above * v;
            if (r < d) {
                const Real p = curve.probability[r];
                slopes.coupling[r] = -above * density[r] * density[r + 1] / (p * p);
            }
        }
    }
    return slopes;
}

// One nonzero component of a deviate's gradient in the natural parameters.
struct Dependency {
    int index;
    Real slope;
};

int NonEmptyCategories(const std::vector<Real>& counts) {
    return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](Real n) { return n > 0.0L; }));
}

// Every Signal trial fell into one category at an end of the scale (or
// there are none): mu_s runs off that way. One inner category holds them
// best with mu_s between its criteria, so mu_s keeps a finite value there.
bool SignalRunsOff(const RatingTable& table) {
    const std::vector<Real>& signal = table.signalCategories;
    if (NonEmptyCategories(signal) >= 2) return false;
    return std::none_of(signal.begin() + 1, signal.end() - 1, [](Real n) { return n > 0.0L; });
}

// Every Noise trial fell into one category, so the likelihood rises as the
// criteria around it part without bound. In an end category every criterion
// and mu_s shift together, the Signal trials keeping their fit; with a free
// sigma_s the line also turns flat as it grows, so the Signal trials keep
// theirs wherever the Noise trials lie. Only the equal-variance model with
// the Noise trials in an inner category holds its criteria: parting them
// would crowd the Signal trials on both sides into that category.
bool NoiseRunsOff(const RatingTable& table, bool sigmaFree) {
    const std::vector<Real>& noise = table.noiseCategories;
    if (NonEmptyCategories(noise) >= 2) return false;
    return sigmaFree || noise.front() > 0.0L || noise.back() > 0.0L;
}

// The curve of trials distributed N(mu, sigma²) at the criteria of x.
CategoryCurve Curve(const RatingTable& table, const RealVector& x, int firstCriterion, Real mu, Real sigma) {
    const int d = table.criterionCount;
    CategoryCurve curve{std::vector<Real>(static_cast<std::size_t>(d) + 1),
                        std::vector<Real>(static_cast<std::size_t>(d) + 1)};
    // Φ(z) and Φ(-z) per rank: a category is the difference of the two
    // values in the tail where both are small, so that no digits cancel far
    // above the mean.
    std::vector<Real> below(curve.z.size());
    std::vector<Real> above(curve.z.size());
    for (int r = 1; r <= d; ++r) {
        const Real criterion = x[firstCriterion + table.criterionAtRank(r) - 1];
        curve.z[r] = CheckedDivide(CheckedSum(criterion, -mu), sigma);
        const NormalTails tails = NormalTailsAndDensity(curve.z[r]);
        below[r] = tails.below;
        above[r] = tails.above;
    }
    for (int r = 0; r <= d; ++r) {
        if (r >= 1 && curve.z[r] > 0.0L) {
            curve.probability[r] = above[r] - (r < d ? above[r + 1] : 0.0L);
        } else {
            curve.probability[r] = (r < d ? below[r + 1] : 1.0L) - (r >= 1 ? below[r] : 0.0L);
        }
    }
    return curve;
}

}  // namespace

RatingObjective::RatingObjective(const RatingTable& table, BinormalVariant variant)
    : table_(table), variant_(variant) {}

int RatingObjective::parameterCount() const {
    return firstCriterion() - 1 + table_.criterionCount;
}

int RatingObjective::criterionIndex(int rank) const {
    return firstCriterion() + table_.criterionAtRank(rank) - 1;
}

Real RatingObjective::value(const RealVector& x) const {
    const CategoryCurve noise = Curve(table_, x, firstCriterion(), 0.0L, 1.0L);
    const CategoryCurve signal = Curve(table_, x, firstCriterion(), muS(x), sigmaS(x));
    Real sum = 0.0L;
    for (int c = 0; c <= table_.criterionCount; ++c) {
        sum = sum + CountLogTerm(table_.noiseCategories[c], noise.probability[c]);
        sum = sum + CountLogTerm(table_.signalCategories[c], signal.probability[c]);
    }
    return -sum;
}

// For the Noise trials z = c; for the Signal trials z = (c - mu)/sigma, so
// with s = 1/sigma
//   dz/dc = s, dz/dmu = -s, dz/dsigma = -z·s,
//   d²z/dc dsigma = -s², d²z/dmu dsigma = s², d²z/dsigma² = 2z·s²,
// and the other second derivatives of z vanish. The Hessian gets
// Σ d²F/dz_r dz_q·∇z_r·∇z_qᵀ over neighbouring ranks and Σ dF/dz_r·∇²z_r.
std::optional<Expansion> RatingObjective::expand(const RealVector& x) const {
    const int d = table_.criterionCount;
    const bool free = sigmaFree();
    const Real mu = muS(x);
    const Real sigma = sigmaS(x);
    const Real s = 1.0L / sigma;
    const CategoryCurve noise = Curve(table_, x, firstCriterion(), 0.0L, 1.0L);
    const CategoryCurve signal = Curve(table_, x, firstCriterion(), mu, sigma);
    const auto noiseSlopes = SlopesOf(noise, table_.noiseCategories);
    const auto signalSlopes = SlopesOf(signal, table_.signalCategories);
    if (!noiseSlopes || !signalSlopes) return std::nullopt;

    std::vector<std::vector<Dependency>> noiseGradients(static_cast<std::size_t>(d) + 1);
    std::vector<std::vector<Dependency>> signalGradients(static_cast<std::size_t>(d) + 1);
    for (int r = 1; r <= d; ++r) {
        noiseGradients[r] = {{criterionIndex(r), 1.0L}};
        signalGradients[r] = {{criterionIndex(r), s}, {kMu, -s}};
        if (free) signalGradients[r].push_back({kSigma, -signal.z[r] * s});
    }

    Expansion e;
    e.value = value(x);
    const auto addShare = [&e, d](const DeviateSlopes& slopes, const std::vector<std::vector<Dependency>>& gradients) {
        for (int r = 1; r <= d; ++r) {
            for (const Dependency& a : gradients[r]) {
                e.gradient[a.index] += slopes.first[r] * a.slope;
                e.gradientScale[a.index] += slopes.scale[r] * std::fabs(a.slope);
                for (const Dependency& b : gradients[r]) e.hessian[a.index][b.index] += slopes.second[r] * a.slope * b.slope;
                if (r == d) continue;
                for (const Dependency& b : gradients[r + 1]) {
                    const Real term = slopes.coupling[r] * a.slope * b.slope;
                    e.hessian[a.index][b.index] += term;
                    e.hessian[b.index][a.index] += term;
                }
            }
        }
    };
    addShare(*noiseSlopes, noiseGradients);
    addShare(*signalSlopes, signalGradients);
    if (free) {
        for (int r = 1; r <= d; ++r) AddSignalDeviateCurvature(e, criterionIndex(r), signalSlopes->first[r], signal.z[r], s);
    }
    return e;
}

std::vector<CellGroup> RatingObjective::cellGroups(const RealVector& x) const {
    return {{table_.noiseCategories, Curve(table_, x, firstCriterion(), 0.0L, 1.0L).probability},
            {table_.signalCategories, Curve(table_, x, firstCriterion(), muS(x), sigmaS(x)).probability}};
}

std::vector<int> RatingObjective::unboundedParameters() const {
    std::vector<int> unbounded;
    if (NoiseRunsOff(table_, sigmaFree())) {
        for (int j = 1; j <= parameterCount(); ++j) unbounded.push_back(j);
        return unbounded;
    }
    if (SignalRunsOff(table_)) {
        unbounded.push_back(kMu);
        if (sigmaFree()) unbounded.push_back(kSigma);
    }
    for (int index : unboundedWithLocationHeld()) unbounded.push_back(index);
    std::sort(unbounded.begin(), unbounded.end());
    return unbounded;
}

std::vector<int> RatingObjective::unboundedWithLocationHeld() const {
    const int d = table_.criterionCount;
    std::vector<int> unbounded;
    if (!(table_.noiseCategories[0] > 0.0L) && !(table_.signalCategories[0] > 0.0L)) {
        unbounded.push_back(criterionIndex(1));
    }
    if (!(table_.noiseCategories[d] > 0.0L) && !(table_.signalCategories[d] > 0.0L)) {
        unbounded.push_back(criterionIndex(d));
    }
    return unbounded;
}

}  // namespace quillon
