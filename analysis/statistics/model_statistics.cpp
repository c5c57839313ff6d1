#include "analysis/statistics/model_statistics.h"

#include <cmath>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include "analysis/maximum/positive_definite_factor.h"
#include "analysis/statistics/model_profiles.h"
#include "toolkit/number_text.h"

namespace quillon {

namespace {

using StandardNormal = boost::math::normal_distribution<Real>;

// Φ⁻¹(0.975): a Wald interval of 95 % reaches this many standard errors
// either side of the estimate.
Real WaldMultiplier() {
    static const Real multiplier = boost::math::quantile(StandardNormal(), 0.975L);
    return multiplier;
}

Estimate WithVariance(Real value, std::optional<Real> variance) {
    Estimate estimate;
    estimate.value = value;
    if (variance && *variance >= 0.0L && std::isfinite(*variance)) {
        const Real se = std::sqrt(*variance);
        estimate.se = se;
        estimate.ci95 = Interval{value - WaldMultiplier() * se, value + WaldMultiplier() * se};
    }
    return estimate;
}

std::optional<Real> UpperTail(std::optional<Real> statistic, int df) {
    if (!statistic || df <= 0) return std::nullopt;
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<Real>(df), *statistic));
}

// G² and Pearson's χ² over the cells; counts <= 0 count as 0, as in the
// likelihood. Both are sums of non-negative divergences, so a sum a hair
// below 0 is rounding and becomes 0.
void AddGoodnessOfFit(const std::vector<CellGroup>& groups, ModelStatistics& s) {
    Real g2 = 0.0L;
    Real chi2 = 0.0L;
    bool defined = true;
    for (const CellGroup& group : groups) {
        Real total = 0.0L;
        for (Real n : group.counts) total += std::fmax(n, 0.0L);
        for (std::size_t c = 0; c < group.counts.size(); ++c) {
            const Real n = std::fmax(group.counts[c], 0.0L);
            const Real expected = total * group.probabilities[c];
            if (n > 0.0L && !(expected > 0.0L)) {
                defined = false;
                continue;
            }
            if (n > 0.0L) {
                g2 += n * std::log(n / expected);
                chi2 += (n - expected) * (n - expected) / expected;
            } else {
                chi2 += expected;
            }
        }
    }
    if (!defined) return;
    s.g2 = std::fmax(2.0L * g2, 0.0L);
    s.chi2 = chi2;
    s.pG2 = UpperTail(s.g2, s.df);
    s.pChi2 = UpperTail(s.chi2, s.df);
}

Sentence ParameterName(const BinormalObjective& objective, int index) {
    if (index == 1) return Words("mu_s");
    if (objective.sigmaFree() && index == 2) return Words("sigma_s");
    return Words("Lambda[" + IntToStr(index - objective.firstCriterion() + 1) + "]");
}

// The inverse of the observed information on the bounded parameters, in the
// minimiser's parameters; empty (with the reason among the warnings) where
// it does not exist or does not describe the estimate's uncertainty.
std::optional<RealMatrix> Covariance(const BinormalObjective& objective, const PolishResult& fit,
                                     std::vector<Sentence>& warnings) {
    if (!fit.polished()) return std::nullopt;
    if (objective.sigmaAtFloor(fit.x)) {
        warnings.push_back(Said(QUILLON_SENTENCE(
            "Statistics", "sigma_s sits at its floor 0.001, on the edge of its range: standard errors are not estimable.")));
        return std::nullopt;
    }
    // The polish leaves its expansion at x; the factor is taken anew, over
    // every bounded parameter (the polish's may leave sigma_s out).
    const std::optional<Expansion> e = fit.expansion ? fit.expansion : objective.expand(fit.x);
    const auto factor = e ? PositiveDefiniteFactor::Of(e->hessian, objective.boundedParameters()) : std::nullopt;
    if (!factor) {
        warnings.push_back(Said(
            QUILLON_SENTENCE("Statistics", "The information matrix is singular: standard errors are not estimable.")));
        return std::nullopt;
    }
    return factor->inverse();
}

// Variance of a function of (mu_s, sigma_s) with the given partial
// derivatives, by the delta method.
struct LocationScaleCovariance {
    Real muMu = 0.0L;
    Real muSigma = 0.0L;
    Real sigmaSigma = 0.0L;

    Real of(Real byMu, Real bySigma) const {
        return byMu * byMu * muMu + 2.0L * byMu * bySigma * muSigma + bySigma * bySigma * sigmaSigma;
    }
};

void AddDerivedIndices(Real mu, Real sigma, bool sigmaFree, const std::optional<LocationScaleCovariance>& cov,
                       ModelStatistics& s) {
    const auto variance = [&cov](Real byMu, Real bySigma) -> std::optional<Real> {
        if (!cov) return std::nullopt;
        return cov->of(byMu, bySigma);
    };
    s.a = WithVariance(mu / sigma, variance(1.0L / sigma, -mu / (sigma * sigma)));
    s.b = sigmaFree ? WithVariance(1.0L / sigma, variance(0.0L, -1.0L / (sigma * sigma))) : Estimate{1.0L, {}, {}, {}};
    // d_a = √2·mu / √(1 + sigma²) = mu·r with r = √(2 / (1 + sigma²)), which
    // is exactly 1 for sigma 1, so the equal-variance d_a is mu_s itself.
    const Real spread = 1.0L + sigma * sigma;
    const Real r = std::sqrt(2.0L / spread);
    const Real daBySigma = -mu * r * sigma / spread;
    s.dA = WithVariance(mu * r, variance(r, daBySigma));
    // Az = Φ(d_a / √2); its derivatives are φ(d_a / √2) / √2 times d_a's.
    const Real half = mu * r / std::sqrt(2.0L);
    const Real density = boost::math::pdf(StandardNormal(), half) / std::sqrt(2.0L);
    s.az = WithVariance(boost::math::cdf(StandardNormal(), half), variance(density * r, density * daBySigma));
}

}  // namespace

ModelStatistics AssessFit(const BinormalObjective& objective, const PolishResult& fit) {
    ModelStatistics s;
    const int n = objective.parameterCount();
    s.negLogLik = fit.value;
    s.parameters = n;
    s.df = objective.independentRates() - n;
    AddGoodnessOfFit(objective.cellGroups(fit.x), s);
    s.aic = 2.0L * fit.value + 2.0L * n;

    std::vector<bool> estimable(static_cast<std::size_t>(n) + 1, true);
    for (int j : objective.unboundedParameters()) {
        estimable[static_cast<std::size_t>(j)] = false;
        s.warnings.push_back(Said(QUILLON_SENTENCE("Statistics", "%1 runs off without bound (zero cells): its standard "
                                                                 "error is not estimable."),
                                  {ParameterName(objective, j)}));
    }
    // The information is taken in (mu_s, sigma_s, lambda) directly, so its
    // inverse needs no change of variables.
    s.covariance = Covariance(objective, fit, s.warnings);
    const std::optional<RealMatrix>& cov = s.covariance;
    const auto variance = [&](int j) -> std::optional<Real> {
        if (!cov || !estimable[static_cast<std::size_t>(j)]) return std::nullopt;
        return (*cov)[j][j];
    };

    const bool free = objective.sigmaFree();
    const Real mu = objective.muS(fit.x);
    const Real sigma = objective.sigmaS(fit.x);
    s.muS = WithVariance(mu, variance(1));
    s.sigmaS = free ? WithVariance(sigma, variance(2)) : Estimate{1.0L, {}, {}, {}};
    for (int i = 1; i <= objective.criterionCount(); ++i) {
        s.lambda.push_back(WithVariance(objective.lambda(fit.x, i), variance(objective.firstCriterion() + i - 1)));
    }

    std::optional<LocationScaleCovariance> locationScale;
    if (cov && estimable[1] && (!free || estimable[2])) {
        locationScale = LocationScaleCovariance{(*cov)[1][1], free ? (*cov)[1][2] : 0.0L,
                                                free ? (*cov)[2][2] : 0.0L};
    }
    AddDerivedIndices(mu, sigma, free, locationScale, s);
    AddProfileIntervals(objective, fit, s);
    return s;
}

}  // namespace quillon
