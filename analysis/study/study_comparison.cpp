/*
 * Fits each table once, then builds the joint models of both variance families from those shared
 * fits and tests the nested pairs. For each model, ModelFrame counts the parameters and notes the
 * tables without a maximum. Only a model with no notes goes on to get estimates, and SetMaximum
 * comes last because it makes hasMaximum() true. The tests follow when both families are complete,
 * since they read the finished models.
 */
#include "analysis/study/study_comparison.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <memory>

#include "analysis/study/condition_fit.h"
#include "analysis/study/difference_profile.h"
#include "analysis/study/shared_maximum.h"
#include "analysis/study/study_error.h"

namespace quillon {

namespace {

using ConditionFits = std::vector<std::unique_ptr<ConditionFit>>;

// The quantities each difference is reported for, in order.
constexpr DifferenceQuantity kDifferenceQuantities[] = {DifferenceQuantity::MuS, DifferenceQuantity::DA,
                                                        DifferenceQuantity::Az};

// How many of a table's parameters a model shares between the tables.
int SharedCount(JointModelName name, BinormalVariant variant) {
    // Under equal variance sigma_s is not a free parameter, so Common shares mu_s alone there.
    switch (name) {
        case JointModelName::Separate: return 0;
        case JointModelName::CommonSigma: return 1;
        case JointModelName::Common: return variant == BinormalVariant::Unequal ? 2 : 1;
    }
    return 0;
}

// The model's size, and the sentences for each table without a maximum of
// its own (then the model has none either).
JointModelFit ModelFrame(const ConditionFits& fits, BinormalVariant variant, JointModelName name) {
    JointModelFit model;
    model.name = name;
    int rates = 0;
    for (const auto& fit : fits) {
        const ConditionFit::Model& own = fit->model(variant);
        model.parameters += own.objective->parameterCount();
        rates += fit->rates();
        // The loop goes on past a table without a maximum, so the notes name every such table and
        // the parameter count stays complete.
        if (!own.hasMaximum()) {
            model.notes.push_back("Condition \"" + fit->condition() + "\" has no maximum of its own (" +
                                  MaximumKindKey(own.kind) + ").");
        }
    }
    // The sum counts a shared quantity once per table, so all copies but one come off. Three
    // unequal-variance tables of 8 parameters give 24, and Common leaves 24 - 2·2 = 20. fits must
    // not be empty.
    model.parameters -= SharedCount(name, variant) * static_cast<int>(fits.size() - 1);
    model.df = rates - model.parameters;
    return model;
}

// The criteria of fit at a maximum with minus log-likelihood negLogLik.
void SetMaximum(JointModelFit& model, const ConditionFits& fits, Real negLogLik) {
    Real trials = 0.0L;
    Real saturated = 0.0L;
    for (const auto& fit : fits) {
        trials += fit->trials();
        saturated += fit->saturatedNegLogLik();
    }
    const Real parameters = static_cast<Real>(model.parameters);
    model.negLogLik = negLogLik;
    model.aic = 2.0L * negLogLik + 2.0L * parameters;
    model.bic = 2.0L * negLogLik + parameters * std::log(trials);
    // The saturated model cannot fit worse, so a negative value is rounding and becomes 0. For
    // example, 120.5 against a saturated 118.25 gives 4.5.
    model.g2 = std::fmax(2.0L * (negLogLik - saturated), 0.0L);
}

// Needs no search: the minimum of a sum of independent terms is the sum of their minima. If one
// table has no maximum, only the sizes and notes are returned.
JointModelFit SeparateModel(const ConditionFits& fits, BinormalVariant variant) {
    JointModelFit model = ModelFrame(fits, variant, JointModelName::Separate);
    if (!model.notes.empty()) return model;
    Real negLogLik = 0.0L;
    for (const auto& fit : fits) {
        const ConditionFit::Model& own = fit->model(variant);
        negLogLik += own.fit.value;
        model.estimates.push_back(EstimatesAt(*own.objective, own.fit.x));
        model.sigmaAtFloor = model.sigmaAtFloor || own.kind == MaximumKind::SigmaAtFloor;
    }
    SetMaximum(model, fits, negLogLik);
    return model;
}

// The search starts from the tables' own maxima, so a missing one ends it early with searchFailed
// still false. That keeps a table without a maximum apart from a search that did not arrive.
JointModelFit SharedModel(const ConditionFits& fits, BinormalVariant variant, JointModelName name) {
    JointModelFit model = ModelFrame(fits, variant, name);
    if (!model.notes.empty()) return model;
    // These pointers are borrowed; fits keeps ownership throughout the search. objectives, starts
    // and the resulting points follow the order of fits, so index k means the same table in each.
    std::vector<const BinormalObjective*> objectives;
    std::vector<RealVector> starts;
    for (const auto& fit : fits) {
        objectives.push_back(fit->model(variant).objective.get());
        starts.push_back(fit->model(variant).fit.x);
    }
    // This choice must agree with SharedCount, or parameters and df would describe a different
    // model from the one fitted.
    const SharedQuantities shared = name == JointModelName::CommonSigma ? SharedQuantities::SigmaS
                                    : variant == BinormalVariant::Unequal ? SharedQuantities::MuSAndSigmaS
                                                                          : SharedQuantities::MuS;
    const std::optional<SharedMaximum> maximum = MaximiseShared(objectives, starts, shared);
    if (!maximum) {
        model.notes.push_back("The joint maximum was not reached from the conditions' own maxima.");
        model.searchFailed = true;
        return model;
    }
    for (std::size_t k = 0; k < fits.size(); ++k) model.estimates.push_back(EstimatesAt(*objectives[k], maximum->x[k]));
    model.sigmaAtFloor = maximum->sigmaAtFloor;
    SetMaximum(model, fits, maximum->negLogLik);
    return model;
}

// Tables without a maximum are skipped, so an entry's condition, not its position, tells which
// table it belongs to. With four tables where table 2 has none, the result holds six entries, for
// conditions 1 and 3. If the first table has none, it is empty.
std::vector<ConditionDifference> Differences(const ConditionFits& fits, BinormalVariant variant) {
    std::vector<ConditionDifference> differences;
    const ConditionFit::Model& first = fits[0]->model(variant);
    if (!first.hasMaximum()) return differences;
    const ConditionEstimates firstEstimates = EstimatesAt(*first.objective, first.fit.x);
    for (std::size_t k = 1; k < fits.size(); ++k) {
        const ConditionFit::Model& other = fits[k]->model(variant);
        if (!other.hasMaximum()) continue;
        const ConditionEstimates otherEstimates = EstimatesAt(*other.objective, other.fit.x);
        for (DifferenceQuantity quantity : kDifferenceQuantities) {
            const Real firstValue = DifferenceQuantityOf(firstEstimates, quantity);
            // Later condition less the first: mu_s of 1.5 against 1.2 gives 0.3.
            const Real value = DifferenceQuantityOf(otherEstimates, quantity) - firstValue;
            differences.push_back({quantity, static_cast<int>(k), value,
                                   DifferenceInterval(first, other, quantity, firstValue, value)});
        }
    }
    return differences;
}

VarianceComparison CompareVariance(const ConditionFits& fits, BinormalVariant variant) {
    VarianceComparison comparison;
    for (const auto& fit : fits) comparison.kinds.push_back(fit->model(variant).kind);
    comparison.separate = SeparateModel(fits, variant);
    if (variant == BinormalVariant::Unequal) comparison.commonSigma = SharedModel(fits, variant, JointModelName::CommonSigma);
    comparison.common = SharedModel(fits, variant, JointModelName::Common);
    comparison.differences = Differences(fits, variant);
    return comparison;
}

// The degrees of freedom are the parameters the restriction removes, so general must be the larger
// model. For three unequal-variance tables, separate against common gives 2·2 = 4, and each step
// through common_sigma gives 2.
NestedModelTest Test(BinormalVariant variant, const JointModelFit& general, const JointModelFit& restricted) {
    NestedModelTest test{variant, general.name, restricted.name, general.parameters - restricted.parameters,
                         std::nullopt, std::nullopt, ""};
    if (!general.hasMaximum() || !restricted.hasMaximum()) {
        // When both models lack a maximum, the note names the general one.
        const JointModelFit& missing = general.hasMaximum() ? restricted : general;
        test.note = std::string("No test: the ") + JointModelKey(missing.name) + " model has no maximum.";
        return test;
    }
    // The restricted model cannot fit better, only round differently.
    test.statistic = std::fmax(2.0L * (*restricted.negLogLik - *general.negLogLik), 0.0L);
    // The complement computes the upper tail directly, so a tiny p keeps its digits where 1 - cdf
    // would round to 0.
    test.p = boost::math::cdf(
        boost::math::complement(boost::math::chi_squared_distribution<Real>(test.df), *test.statistic));
    // The statistic and p stay filled in, so whoever reads p must read the note as well.
    if (general.sigmaAtFloor) {
        test.note = std::string("The ") + JointModelKey(general.name) +
                    " model's sigma_s lies on its floor 0.001, where the chi-square reference does not hold: "
                    "its p is not a valid test.";
    }
    return test;
}

}  // namespace

// commonSigma is asked separately because it is optional, and the equal family leaves it empty.
bool AnySearchFailed(const StudyComparison& comparison) {
    for (const JointModelFit* model : {&comparison.equal.separate, &comparison.equal.common,
                                       &comparison.unequal.separate, &comparison.unequal.common}) {
        if (model->searchFailed) return true;
    }
    return comparison.unequal.commonSigma && comparison.unequal.commonSigma->searchFailed;
}

StudyComparison CompareConditions(const std::vector<StudyTable>& tables, const CompareSettings& settings) {
    // Two tables at least mean that fits[0] exists and that each test below has a positive df,
    // which the chi-square distribution requires.
    if (tables.size() < 2) throw StudyError("A comparison needs at least two conditions.");
    ConditionFits fits;
    StudyComparison comparison;
    for (const StudyTable& table : tables) {
        fits.push_back(std::make_unique<ConditionFit>(table, settings));
        comparison.conditions.push_back(table.condition);
    }
    comparison.equal = CompareVariance(fits, BinormalVariant::Equal);
    comparison.unequal = CompareVariance(fits, BinormalVariant::Unequal);
    const VarianceComparison& equal = comparison.equal;
    const VarianceComparison& unequal = comparison.unequal;
    // CompareVariance sets commonSigma for the unequal family even when that model has no maximum,
    // so dereferencing it here holds.
    comparison.tests = {
        Test(BinormalVariant::Equal, equal.separate, equal.common),
        Test(BinormalVariant::Unequal, unequal.separate, *unequal.commonSigma),
        Test(BinormalVariant::Unequal, *unequal.commonSigma, unequal.common),
        Test(BinormalVariant::Unequal, unequal.separate, unequal.common),
    };
    return comparison;
}

}  // namespace quillon
