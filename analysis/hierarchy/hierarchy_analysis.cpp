#include "analysis/hierarchy/hierarchy_analysis.h"

#include <algorithm>
#include <cmath>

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

HierarchyTest Test(const Restriction& restriction, const HierarchicalFit& general, const HierarchicalFit& restricted) {
    HierarchyTest test;
    test.name = restriction.name;
    test.df = general.parameters - restricted.parameters;
    test.restrictedNegLogLik = restricted.negLogLik;
    test.statistic = std::max(0.0L, 2.0L * (restricted.negLogLik - general.negLogLik));
    test.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<Real>(test.df), test.statistic));
    test.onEdge = restriction.onEdge;
    test.converged = restricted.converged;
    return test;
}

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
        if (betaDiff >= 0) gradient.push_back({betaDiff, 1.0L / sigma});
        if (gamma >= 0) gradient.push_back({gamma, -point.zh});
        if (gammaDiff >= 0) gradient.push_back({gammaDiff, -point.zh});
        Real variance = 0.0L;
        if (covariance) {
            for (const auto& [a, ga] : gradient) {
                for (const auto& [b, gb] : gradient) variance += ga * gb * (*covariance)(a, b);
            }
        }
        const Real half = kNormalQuantile975 * std::sqrt(std::max(variance, 0.0L));
        point.lower = point.zh - half;
        point.upper = point.zh + half;
        points.push_back(point);
    }
    return points;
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
    const HierarchyProblem problem(prepared, model, conditions, settings.points, settings.jobs);
    const ModelLayout& layout = problem.layout();

    if (conditions > 1) {
        for (const Restriction& restriction : Restrictions(model)) {
            const HierarchicalFit restricted = FitHierarchicalModelFrom(prepared, conditions, restriction.model,
                                                                        settings, analysis.fit.end.point, layout);
            analysis.tests.push_back(Test(restriction, analysis.fit, restricted));
        }
    } else if (model.unequal()) {
        for (const Restriction& restriction : Restrictions(model)) {
            if (restriction.name == HierarchyTestName::CommonMu || restriction.name == HierarchyTestName::CommonSigma) {
                continue;  // one condition: nothing to make common
            }
            const HierarchicalFit restricted = FitHierarchicalModelFrom(prepared, conditions, restriction.model,
                                                                        settings, analysis.fit.end.point, layout);
            analysis.tests.push_back(Test(restriction, analysis.fit, restricted));
        }
    }

    const DenseVector& theta = analysis.fit.end.point.population;
    const auto difference = [&](int k, int c) {
        PopulationDifference d;
        d.condition = c;
        d.estimate.value = theta[k];
        if (analysis.fit.end.covariance && (*analysis.fit.end.covariance)(k, k) > 0.0L) {
            d.estimate.standardError = std::sqrt((*analysis.fit.end.covariance)(k, k));
        }
        d.interval = HierarchyProfileInterval(problem, analysis.fit, k, std::nullopt);
        return d;
    };
    for (int c = 1; c < conditions; ++c) {
        analysis.muDifferences.push_back(difference(layout.betaDifference(c), c));
        if (model.unequal()) analysis.sigmaDifferences.push_back(difference(layout.gammaDifference(c), c));
    }
    // τ_μ = l11 (the fit turns the factor's columns so); its lower end is
    // 0 where the profile stays within the bound down to the floor.
    analysis.tauMuInterval = HierarchyProfileInterval(problem, analysis.fit, layout.l11(), 0.0L);
    for (int c = 0; c < conditions; ++c) analysis.zroc.push_back(Zroc(analysis.fit, layout, c));
    return analysis;
}

}  // namespace quillon
