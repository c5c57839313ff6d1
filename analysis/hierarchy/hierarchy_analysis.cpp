/*
 * Fits one hierarchical model and derives the tests, profile intervals and z-ROC bands from where
 * its search ended. The fit comes first: the nested models start from its maximum, the profiles
 * take its maximum and standard errors, and the bands need its covariance. Parameters are reached
 * by index through a ModelLayout, so a point, covariance or Newton matrix goes only with the
 * layout it was made for. Where an interval needs other coordinates, another HierarchyProblem is
 * built over the same rows and the maximum re-expressed in it.
 */
#include "analysis/hierarchy/hierarchy_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/math/distributions/chi_squared.hpp>

#include "analysis/hierarchy/hierarchy_error.h"
#include "analysis/hierarchy/profile_search.h"

namespace quillon {

namespace {

// The normal's 97.5 % point, for the z-ROC's pointwise band.
constexpr Real kNormalQuantile975 = 1.959963984540054L;

struct Restriction {
    HierarchyTestName name;
    HierarchyModel model;
    bool onEdge;
};

// CommonMu applies whatever the variance; the other three restrict sigma_s, so an equal-variance
// model returns after the first. The tests are reported in this order.
std::vector<Restriction> Restrictions(const HierarchyModel& general) {
    std::vector<Restriction> restrictions;
    HierarchyModel commonMu = general;
    commonMu.commonMu = true;
    restrictions.push_back({HierarchyTestName::CommonMu, commonMu, false});
    if (!general.unequal()) return restrictions;
    HierarchyModel commonSigma = general;
    commonSigma.commonSigma = true;
    restrictions.push_back({HierarchyTestName::CommonSigma, commonSigma, false});
    HierarchyModel noSigmaEffect = general;
    noSigmaEffect.randomSigma = false;
    restrictions.push_back({HierarchyTestName::NoSigmaEffect, noSigmaEffect, true});
    HierarchyModel equal = general;
    equal.variance = BinormalVariant::Equal;
    restrictions.push_back({HierarchyTestName::EqualVariance, equal, true});
    return restrictions;
}

// Restricted 105 against general 102 with df 2 gives the statistic 6 and p = exp(-3), about 0.050.
// The distribution needs df above 0, so the restricted model must have fewer parameters.
HierarchyTest Test(const Restriction& restriction, const HierarchicalFit& general, const HierarchicalFit& restricted) {
    HierarchyTest test;
    test.name = restriction.name;
    test.df = general.parameters - restricted.parameters;
    test.restrictedNegLogLik = restricted.negLogLik;
    // The general model contains the restricted one, so a negative difference comes from rounding
    // or a search that stopped short; it counts as 0, which gives p = 1.
    test.statistic = std::max(0.0L, 2.0L * (restricted.negLogLik - general.negLogLik));
    // The complement computes the upper tail directly; 1 - cdf would lose a very small p to
    // cancellation.
    test.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<Real>(test.df), test.statistic));
    test.onEdge = restriction.onEdge;
    test.converged = restricted.converged;
    return test;
}

// The band is the delta method's: the variance of z_h is its gradient in the population parameters
// applied to both sides of their covariance. `layout` must be the fit's, since its indices address
// that covariance. A negative index marks a parameter the layout does not hold, as the reference
// condition's difference.
std::vector<ZrocPoint> Zroc(const HierarchicalFit& fit, const ModelLayout& layout, int c) {
    const PopulationCondition& condition = fit.conditions[c];
    const std::optional<DenseMatrix>& covariance = fit.end.covariance;
    const int beta = layout.beta(), betaDiff = layout.betaDifference(c);
    const int gamma = layout.gamma(), gammaDiff = layout.gammaDifference(c);
    std::vector<ZrocPoint> points;
    for (int i = 0; i < kZrocPoints; ++i) {
        ZrocPoint point;
        point.zf = kZrocFrom + i * kZrocStep;
        const Real sigma = condition.sigmaS.value;
        point.zh = (condition.beta.value + point.zf) / sigma;
        // z_h = (β_c + z_f)·exp(-γ_c): d/dβ = 1/σ, d/dγ = -z_h.
        std::vector<std::pair<int, Real>> gradient{{beta, 1.0L / sigma}};
        // β_c is the reference's value plus the difference, so both have the same derivative; γ_c
        // below likewise.
        if (betaDiff >= 0) gradient.push_back({betaDiff, 1.0L / sigma});
        if (gamma >= 0) gradient.push_back({gamma, -point.zh});
        if (gammaDiff >= 0) gradient.push_back({gammaDiff, -point.zh});
        Real variance = 0.0L;
        // Without a covariance the variance stays 0 and both ends of the band equal zh.
        if (covariance) {
            for (const auto& [a, ga] : gradient) {
                for (const auto& [b, gb] : gradient) variance += ga * gb * (*covariance)(a, b);
            }
        }
        // Rounding can leave a variance near 0 slightly negative, and its square root would be
        // NaN.
        const Real half = kNormalQuantile975 * std::sqrt(std::max(variance, 0.0L));
        point.lower = point.zh - half;
        point.upper = point.zh + half;
        points.push_back(point);
    }
    return points;
}

// τ_σ and ρ with the factor polar, (τ_σ, ω): ρ = cos ω (l11 >= 0), so the
// angle's ends 0 and π are ρ's 1 and -1.
void ProfileSigmaEffects(const PreparedStudy& prepared, const HierarchyModel& model, int conditions,
                         const HierarchySettings& settings, const ModelLayout& layout, HierarchyAnalysis& analysis) {
    // A profile holds one parameter at a time, while τ_σ and ρ each depend on both l21 and l22.
    // The polar layout makes each a coordinate of its own.
    const HierarchicalFit& fit = analysis.fit;
    HierarchyModel polar = model;
    polar.polarFactor = true;
    const HierarchyProblem problem(prepared, polar, conditions, settings.points, settings.jobs);
    const ModelLayout& polarLayout = problem.layout();
    SearchPoint maximum = problem.Reexpress(fit.end.point, layout);
    // On its floor the angle means nothing: off it, the search starts at ρ = 0.
    if (fit.tauSigmaAtFloor) maximum.population[polarLayout.l22()] = 0.5L * std::numbers::pi_v<Real>;
    const std::optional<Real> tauSe = fit.tauSigma ? fit.tauSigma->standardError : std::nullopt;
    // No Newton matrix is passed on: the fit's is in the parameters of `model`, not of the polar
    // copy.
    analysis.tauSigmaInterval =
        HierarchyProfileInterval(
        {.problem = problem, .maximum = maximum, .k = polarLayout.l21(), .standardError = tauSe, .floor = 0.0L}, fit);
    if (!fit.rho) return;
    // SE(ω) = SE(ρ) / sin ω.
    const Real angle = maximum.population[polarLayout.l22()];
    // Left empty where sin ω is 0, at ρ = ±1, as the division would be by 0. For ρ = 0.6 with SE
    // 0.08, sin ω is 0.8 and SE(ω) is 0.1.
    std::optional<Real> angleSe;
    if (fit.rho->standardError && std::sin(angle) > 0.0L) angleSe = *fit.rho->standardError / std::sin(angle);
    const HierarchyInterval angles = HierarchyProfileInterval({.problem = problem,
                                                                .maximum = maximum,
                                                                .k = polarLayout.l22(),
                                                                .standardError = angleSe,
                                                                .floor = 0.0L,
                                                                .ceiling = std::numbers::pi_v<Real>},
                                                               fit);
    // The cosine falls from 0 to π, so the ends change places: angles from 0.5 to 2.0 give ρ from
    // -0.42 to 0.88. A missing end of the angle leaves the opposite end of ρ empty.
    HierarchyInterval rho;
    if (angles.upper) rho.lower = std::cos(*angles.upper);
    if (angles.lower) rho.upper = std::cos(*angles.lower);
    analysis.rhoInterval = rho;
}

}  // namespace

const char* HierarchyTestKey(HierarchyTestName name) {
    switch (name) {
    case HierarchyTestName::CommonMu: return "common_mu";
    case HierarchyTestName::CommonSigma: return "common_sigma";
    case HierarchyTestName::NoSigmaEffect: return "no_sigma_effect";
    case HierarchyTestName::EqualVariance: return "equal_variance";
    }
    return "";
}

HierarchyAnalysis AnalyseHierarchy(const HierarchyStudy& study, BinormalVariant variance,
                                   const HierarchySettings& settings) {
    if (study.participants.size() < 2) throw HierarchyError("A hierarchical fit needs at least two participants.");
    const PreparedStudy prepared = PrepareStudy(study);
    const int conditions = static_cast<int>(study.conditions.size());
    HierarchyAnalysis analysis;
    analysis.conditions = study.conditions;
    for (const HierarchyParticipant& p : study.participants) analysis.participants.push_back(p.name);
    analysis.leftOutRows = prepared.leftOutRows;

    HierarchyModel model;
    model.variance = variance;
    analysis.fit = FitHierarchicalModel(prepared, conditions, model, settings);
    // Built for the same model and condition count as the fit, so its indices address the fit's
    // population vector, covariance and Newton matrix.
    const HierarchyProblem problem(prepared, model, conditions, settings.points, settings.jobs);
    const ModelLayout& layout = problem.layout();

    // With one condition, a common β or γ would remove no parameter. An equal-variance model then
    // has no test left; an unequal one is still tested for NoSigmaEffect and EqualVariance.
    if (conditions > 1) {
        for (const Restriction& restriction : Restrictions(model)) {
            const HierarchicalFit restricted = FitHierarchicalModelFrom(prepared, conditions, restriction.model,
                                                                        settings, analysis.fit.end.point, layout);
            analysis.tests.push_back(Test(restriction, analysis.fit, restricted));
        }
    } else if (!model.unequal()) {
        analysis.untested.push_back(HierarchyTestName::CommonMu);
    } else {
        for (const Restriction& restriction : Restrictions(model)) {
            if (restriction.name == HierarchyTestName::CommonMu || restriction.name == HierarchyTestName::CommonSigma) {
                analysis.untested.push_back(restriction.name);
                continue;
            }
            const HierarchicalFit restricted = FitHierarchicalModelFrom(prepared, conditions, restriction.model,
                                                                        settings, analysis.fit.end.point, layout);
            analysis.tests.push_back(Test(restriction, analysis.fit, restricted));
        }
    }

    const HierarchicalFit& fit = analysis.fit;
    const DenseVector& theta = fit.end.point.population;
    // Points into `analysis.fit`, which must stay unchanged while the profiles below use it. Null
    // where the fit's search left no matrix.
    const NewtonSystem* system = fit.end.system ? &*fit.end.system : nullptr;
    const auto standardError = [&](int k) -> std::optional<Real> {
        // A held parameter has a zero row in the covariance; it gets no standard error rather than
        // one of 0.
        if (fit.end.covariance && (*fit.end.covariance)(k, k) > 0.0L) return std::sqrt((*fit.end.covariance)(k, k));
        return std::nullopt;
    };
    const auto difference = [&](int k, int c) {
        PopulationDifference d;
        d.condition = c;
        d.estimate = {theta[k], standardError(k)};
        d.interval = HierarchyProfileInterval(
            {.problem = problem, .maximum = fit.end.point, .k = k, .standardError = d.estimate.standardError, .system = system},
            fit);
        return d;
    };
    for (int c = 1; c < conditions; ++c) {
        analysis.muDifferences.push_back(difference(layout.betaDifference(c), c));
        if (model.unequal()) analysis.sigmaDifferences.push_back(difference(layout.gammaDifference(c), c));
    }
    // β_c and γ_c are the layout's first parameters where c is the
    // reference condition.
    for (int c = 0; c < conditions; ++c) {
        // With c as the reference, β_c is one coordinate and not a sum of two, so a profile can
        // hold it. The maximum stays the same point of the model, written in other coordinates.
        HierarchyModel referenced = model;
        referenced.reference = c;
        const HierarchyProblem own(prepared, referenced, conditions, settings.points, settings.jobs);
        const SearchPoint maximum = own.Reexpress(fit.end.point, layout);
        // The fit's matrix is in differences from the first condition, so it fits only that
        // condition's layout.
        const NewtonSystem* start = c == 0 ? system : nullptr;
        analysis.muIntervals.push_back(HierarchyProfileInterval(
            {.problem = own, .maximum = maximum, .k = own.layout().beta(), .standardError = fit.conditions[c].beta.standardError, .system = start},
            fit));
        if (model.unequal()) {
            analysis.sigmaIntervals.push_back(HierarchyProfileInterval(
                {.problem = own, .maximum = maximum, .k = own.layout().gamma(), .standardError = fit.conditions[c].gamma.standardError, .system = start},
                fit));
        }
    }
    // τ_μ = l11 (the fit turns the factor's columns so); its lower end is
    // 0 where the profile stays within the bound down to the floor.
    analysis.tauMuInterval =
        HierarchyProfileInterval({.problem = problem,
                                                       .maximum = fit.end.point,
                                                       .k = layout.l11(),
                                                       .standardError = fit.tauMu.standardError,
                                                       .system = system,
                                                       .floor = 0.0L},
                                                      fit);
    if (model.dimension() == 2) ProfileSigmaEffects(prepared, model, conditions, settings, layout, analysis);
    for (int c = 0; c < conditions; ++c) analysis.zroc.push_back(Zroc(analysis.fit, layout, c));
    return analysis;
}

}  // namespace quillon
