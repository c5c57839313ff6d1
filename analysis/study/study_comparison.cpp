/*
 * Compares conditions by fitting each table on its own and then building, once per variance
 * variant, models in which the tables share nothing, sigma_s, or everything they can.
 * CompareConditions makes the per-table fits, and every later step reads them: CompareVariance
 * assembles the models and the differences, and Test sets a general model against one nested in
 * it. The shared models come from SearchShared, whose end SharedModel turns into a class, notes,
 * estimates and criteria of fit. The order of the tables is kept throughout, so an index means the
 * same table in the fits, the search's points and the estimates.
 */
#include "analysis/study/study_comparison.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <memory>

#include "analysis/maximum/way_end.h"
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
    switch (name) {
        case JointModelName::Separate: return 0;
        case JointModelName::CommonSigma: return 1;
        case JointModelName::Common: return variant == BinormalVariant::Unequal ? 2 : 1;
    }
    return 0;
}

// The model's size.
JointModelFit ModelFrame(const ConditionFits& fits, BinormalVariant variant, JointModelName name) {
    JointModelFit model;
    model.name = name;
    int rates = 0;
    for (const auto& fit : fits) {
        model.parameters += fit->model(variant).objective->parameterCount();
        rates += fit->rates();
    }
    // Each table has counted its own copy of a shared value, so all copies but one are taken off
    // again: three tables sharing two values lose 2 · 2 = 4 parameters.
    model.parameters -= SharedCount(name, variant) * static_cast<int>(fits.size() - 1);
    // This goes negative where the model has more parameters than there are rates; SharedModel and
    // Account rely on the sign to recognise a ridge.
    model.df = rates - model.parameters;
    return model;
}

// "condition "c1"", "conditions "c1" and "c2"".
std::string ConditionsNamed(const std::vector<std::string>& names) {
    std::string text = names.size() == 1 ? "condition " : "conditions ";
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The last name is joined with "and", the earlier ones with a comma: three names give
        // conditions "a", "b" and "c".
        if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
        text += "\"" + names[k] + "\"";
    }
    return text;
}

// Why a likelihood of this class has no maximum, in a few words.
std::string NoMaximumWords(MaximumKind kind) {
    switch (kind) {
        case MaximumKind::Ridge: return "it is flat along a ridge of maxima";
        case MaximumKind::SigmaUnbounded: return "sigma_s grows without bound";
        case MaximumKind::Separation: return "mu_s runs off";
        case MaximumKind::Interior:
        case MaximumKind::SigmaAtFloor: break;
    }
    return "";
}

// Of the classes without a maximum, the one the separate model takes where
// its tables differ: a likelihood that keeps rising says more than a ridge
// (whose supremum is reached).
int NoMaximumRank(MaximumKind kind) {
    switch (kind) {
        case MaximumKind::Separation: return 3;
        case MaximumKind::SigmaUnbounded: return 2;
        case MaximumKind::Ridge: return 1;
        case MaximumKind::Interior:
        case MaximumKind::SigmaAtFloor: break;
    }
    // A class that has a maximum ranks lowest, so a class without one replaces it in
    // SeparateModel.
    return 0;
}

// "<what> falls to its floor 0.001<by>: the maximum lies on the edge of its range."
std::string FloorSentence(const std::string& what, const std::string& by = "") {
    // The 0.001 is written out in the text, here and in Test, and not read from
    // BinormalObjective::sigmaFloor(), so a change of the floor has to be made in these sentences
    // too.
    return what + " falls to its floor 0.001" + by + ": the maximum lies on the edge of its range.";
}

// The criteria of fit at a maximum with minus log-likelihood negLogLik.
void SetMaximum(JointModelFit& model, const ConditionFits& fits, Real negLogLik) {
    Real trials = 0.0L;
    Real saturated = 0.0L;
    for (const auto& fit : fits) {
        trials += fit->trials();
        saturated += fit->saturatedNegLogLik();
    }
    // model.parameters must already be final, as ModelFrame leaves it, because both criteria
    // charge for it.
    const Real parameters = static_cast<Real>(model.parameters);
    model.negLogLik = negLogLik;
    model.aic = 2.0L * negLogLik + 2.0L * parameters;
    // The sample size is the trials of all tables together. With negLogLik 520, 10 parameters and
    // 400 trials, AIC is 1040 + 20 = 1060 and BIC is 1040 + 10 · ln 400, about 1099.9.
    model.bic = 2.0L * negLogLik + parameters * std::log(trials);
    // The saturated model fits at least as well as any other, so a value below 0 can only be
    // rounding and is set to 0.
    model.g2 = std::fmax(2.0L * (negLogLik - saturated), 0.0L);
}

// The product of the tables' own likelihoods: its maximum is theirs, and
// where a table has none, neither has the model.
JointModelFit SeparateModel(const ConditionFits& fits, BinormalVariant variant) {
    JointModelFit model = ModelFrame(fits, variant, JointModelName::Separate);
    std::vector<std::string> onFloor;
    for (const auto& fit : fits) {
        const ConditionFit::Model& own = fit->model(variant);
        if (own.hasMaximum()) {
            // A maximum on the floor still counts as one; the condition is only remembered here,
            // since the floor is reported only if every table turns out to have a maximum.
            if (own.kind == MaximumKind::SigmaAtFloor) onFloor.push_back(fit->condition());
            continue;
        }
        model.causes.push_back(fit->condition());
        model.notes.push_back("Condition \"" + fit->condition() + "\" has no maximum of its own: " +
                              NoMaximumWords(own.kind) + " (" + MaximumKindKey(own.kind) + ").");
        // The classes without a maximum have different ranks, so the highest wins whatever the
        // order of the tables.
        if (NoMaximumRank(own.kind) > NoMaximumRank(model.kind)) model.kind = own.kind;
    }
    // One table without a maximum is enough to stop here: the model keeps its causes and notes but
    // gets no estimates and no criteria of fit.
    if (!model.causes.empty()) return model;
    Real negLogLik = 0.0L;
    for (const auto& fit : fits) {
        const ConditionFit::Model& own = fit->model(variant);
        // The tables are independent, so their minus log-likelihoods add up to that of the model.
        negLogLik += own.fit.value;
        model.estimates.push_back(EstimatesAt(*own.objective, own.fit.x));
    }
    if (!onFloor.empty()) {
        model.kind = MaximumKind::SigmaAtFloor;
        model.sigmaAtFloor = true;
        model.causes = onFloor;
        model.notes.push_back(FloorSentence("sigma_s of " + ConditionsNamed(onFloor)));
    }
    SetMaximum(model, fits, negLogLik);
    return model;
}

// Turns the table indices a search names as causes into condition names. They index fits directly,
// which works because SearchShared hands over the objectives in the order of fits.
std::vector<std::string> NamesOf(const ConditionFits& fits, const std::vector<int>& tables) {
    std::vector<std::string> names;
    for (int k : tables) names.push_back(fits[static_cast<std::size_t>(k)]->condition());
    return names;
}

// The class of a shared model's end and its sentence.
void Account(JointModelFit& model, const SharedMaximum& end, SharedQuantities shared) {
    // model.causes has to be filled before the call. With "c2" as the one cause this reads: , as
    // condition "c2" would have it; without causes the clause drops out of the sentences.
    const std::string by = model.causes.empty() ? "" : ", as " + ConditionsNamed(model.causes) + " would have it";
    switch (end.end) {
        case SharedEnd::Maximum:
            if (end.sigmaAtFloor) {
                model.kind = MaximumKind::SigmaAtFloor;
                model.notes.push_back(FloorSentence("The shared sigma_s", by));
            }
            return;
        case SharedEnd::SigmaGrows:
            model.kind = MaximumKind::SigmaUnbounded;
            model.notes.push_back("The likelihood has no maximum: the shared sigma_s grows without bound" + by + ".");
            return;
        case SharedEnd::MuRunsOff:
            model.kind = MaximumKind::Separation;
            // With only sigma_s shared, each table keeps its own mu_s, so the causes are the
            // tables whose mu_s runs off; otherwise there is a single mu_s and the causes are the
            // tables that pull it.
            model.notes.push_back(shared == SharedQuantities::SigmaS
                                      ? "The likelihood has no maximum: mu_s of " + ConditionsNamed(model.causes) +
                                            " runs off whatever the shared sigma_s (its rates are separated)."
                                      : "The likelihood has no maximum: the shared mu_s runs off" + by + ".");
            return;
        case SharedEnd::Ridge:
            model.kind = MaximumKind::Ridge;
            model.notes.push_back(model.df < 0 ? "The model is not identifiable from these tables (more parameters "
                                                 "than the rates determine): the likelihood is flat along a ridge of "
                                                 "maxima."
                                               : "The model is not identifiable from these tables: the likelihood is "
                                                 "flat along a ridge in the shared values.");
            return;
        case SharedEnd::Failed: break;
    }
    // Only a failed search gets here, as every other end has returned. The flag keeps a numerical
    // failure apart from a likelihood that has no maximum, and FailedSearches and Test read it.
    model.searchFailed = true;
    model.notes.push_back("The joint maximum was not reached: the search on the shared values did not settle.");
}

// The values a shared model holds in common. Anything but CommonSigma is treated as the common
// model, so it must not be asked about the separate one; with equal variances that leaves mu_s
// alone to share.
SharedQuantities SharedOf(JointModelName name, BinormalVariant variant) {
    if (name == JointModelName::CommonSigma) return SharedQuantities::SigmaS;
    return variant == BinormalVariant::Unequal ? SharedQuantities::MuSAndSigmaS : SharedQuantities::MuS;
}

// The joint likelihood maximised on its own, wherever the tables' own fits
// ended: sharing a value is what makes some tables' models identifiable.
// within: the maximum of the model nested in this one, a point of this
// model too: where this search ends lower, it starts once more from there,
// so that a model never ends below the one it contains.
SharedMaximum SearchShared(const ConditionFits& fits, BinormalVariant variant, SharedQuantities shared,
                           const SharedMaximum* within) {
    // A table whose rates are separated keeps them separated with its sigma_s
    // held anywhere: where its own mu_s is free, the model has no maximum.
    if (shared == SharedQuantities::SigmaS) {
        // This end is made without a search, so its x stays empty, which SharedModel checks before
        // it reports a runaway likelihood.
        SharedMaximum separated;
        separated.end = SharedEnd::MuRunsOff;
        for (std::size_t k = 0; k < fits.size(); ++k) {
            if (fits[k]->model(variant).kind == MaximumKind::Separation) separated.causes.push_back(static_cast<int>(k));
        }
        if (!separated.causes.empty()) return separated;
    }
    std::vector<const BinormalObjective*> objectives;
    std::vector<RealVector> starts;
    std::vector<bool> ownMaxima;
    for (const auto& fit : fits) {
        const ConditionFit::Model& own = fit->model(variant);
        // The pointer is borrowed: fits keeps the objective alive for the whole search.
        objectives.push_back(own.objective.get());
        starts.push_back(own.hasMaximum() ? own.fit.x : own.objective->atLimits(own.start));
        ownMaxima.push_back(own.hasMaximum());
    }
    SharedMaximum end = MaximiseShared(objectives, starts, ownMaxima, shared);
    if (within && within->end == SharedEnd::Maximum &&
        (end.end != SharedEnd::Maximum || LowerBeyondRounding(within->negLogLik, end.negLogLik))) {
        // All tables are marked as having a maximum, so the new start is the mean over all of
        // within's points. They agree in the value that model shares, so the mean is that value:
        // with sigma_s 1.4 in each table the search starts at 1.4, on the nested maximum itself.
        SharedMaximum again =
            MaximiseShared(objectives, within->x, std::vector<bool>(fits.size(), true), shared);
        // A tie keeps the first end, as IsBetterEnd asks for a strictly lower minus log-likelihood
        // between two maxima.
        if (IsBetterEnd(again, end)) end = std::move(again);
    }
    return end;
}

// Turns the end of a search into a reported model. Estimates and criteria of fit are filled only
// at a true maximum; for any other end the class, the notes and the causes are what the caller
// gets.
JointModelFit SharedModel(const ConditionFits& fits, BinormalVariant variant, JointModelName name,
                          const SharedMaximum& end) {
    JointModelFit model = ModelFrame(fits, variant, name);
    // For example, 8 rates against 9 parameters give df = -1, and the settled point is reported as
    // a ridge.
    if (model.df < 0 && end.end == SharedEnd::Maximum) {
        // More parameters than rates: whatever point the search settled on,
        // the likelihood is flat through it.
        SharedMaximum ridge = end;
        // Only the copy is changed: CompareVariance still passes the original end, a maximum, on
        // as a start for the common sigma_s model.
        ridge.end = SharedEnd::Ridge;
        Account(model, ridge, SharedOf(name, variant));
        return model;
    }
    // A failed search may carry the table whose inner maximum was not reached; that says nothing
    // about the likelihood, so no condition is named for it.
    if (end.end != SharedEnd::Failed) model.causes = NamesOf(fits, end.causes);
    Account(model, end, SharedOf(name, variant));
    const bool runsOff = end.end == SharedEnd::SigmaGrows || end.end == SharedEnd::MuRunsOff;
    // This is the value where the search stopped, not a maximum. Without points there was no such
    // place, and negLogLik would be just its initial 0.
    if (runsOff && !end.x.empty()) model.runawayNegLogLik = end.negLogLik;
    if (end.end != SharedEnd::Maximum) return model;
    for (std::size_t k = 0; k < fits.size(); ++k) {
        model.estimates.push_back(EstimatesAt(*fits[k]->model(variant).objective, end.x[k]));
    }
    model.sigmaAtFloor = end.sigmaAtFloor;
    SetMaximum(model, fits, end.negLogLik);
    return model;
}

// Sets each later condition against the first, using the tables' own fits and not the joint
// models. The result is empty if the first has no maximum, and a later table without one is
// skipped, so entries are identified by their stored index and not by position: of three
// conditions with the second skipped, all entries carry index 2.
std::vector<ConditionDifference> Differences(const ConditionFits& fits, BinormalVariant variant) {
    std::vector<ConditionDifference> differences;
    const ConditionFit::Model& first = fits[0]->model(variant);
    if (!first.hasMaximum()) return differences;
    const ConditionEstimates firstEstimates = EstimatesAt(*first.objective, first.fit.x);
    const DifferenceTable firstTable = ForDifferences(first);
    for (std::size_t k = 1; k < fits.size(); ++k) {
        const ConditionFit::Model& other = fits[k]->model(variant);
        if (!other.hasMaximum()) continue;
        const ConditionEstimates otherEstimates = EstimatesAt(*other.objective, other.fit.x);
        const DifferenceTable otherTable = ForDifferences(other);
        for (DifferenceQuantity quantity : kDifferenceQuantities) {
            const Real firstValue = DifferenceQuantityOf(firstEstimates, quantity);
            // Later minus first: 1.5 against a first value of 1.2 gives 0.3, so a positive
            // difference means the later condition is higher.
            const Real value = DifferenceQuantityOf(otherEstimates, quantity) - firstValue;
            differences.push_back({quantity, static_cast<int>(k), value,
                                   DifferenceInterval(firstTable, otherTable, quantity, firstValue, value)});
        }
    }
    return differences;
}

// Builds all models and differences of one variance variant. commonSigma is filled only for
// unequal variances and stays empty otherwise, so readers must check it or know the variant.
VarianceComparison CompareVariance(const ConditionFits& fits, BinormalVariant variant) {
    VarianceComparison comparison;
    for (const auto& fit : fits) comparison.kinds.push_back(fit->model(variant).kind);
    comparison.separate = SeparateModel(fits, variant);
    // The most restricted model first: its maximum is a start of the one containing it.
    const SharedMaximum common = SearchShared(fits, variant, SharedOf(JointModelName::Common, variant), nullptr);
    comparison.common = SharedModel(fits, variant, JointModelName::Common, common);
    if (variant == BinormalVariant::Unequal) {
        const SharedMaximum commonSigma = SearchShared(fits, variant, SharedQuantities::SigmaS, &common);
        comparison.commonSigma = SharedModel(fits, variant, JointModelName::CommonSigma, commonSigma);
    }
    comparison.differences = Differences(fits, variant);
    return comparison;
}

NestedModelTest Test(BinormalVariant variant, const JointModelFit& general, const JointModelFit& restricted) {
    NestedModelTest test{variant, general.name, restricted.name, general.parameters - restricted.parameters,
                         std::nullopt, std::nullopt, ""};
    if (!general.hasMaximum() || !restricted.hasMaximum()) {
        // Where both models lack a maximum, the note names the general one.
        const JointModelFit& missing = general.hasMaximum() ? restricted : general;
        const std::string why = missing.searchFailed ? "its maximum was not reached" : NoMaximumWords(missing.kind);
        test.note = std::string("No test: the ") + JointModelKey(missing.name) + " model has no maximum (" + why + ").";
        return test;
    }
    // The restricted model cannot fit better, only round differently.
    test.statistic = std::fmax(2.0L * (*restricted.negLogLik - *general.negLogLik), 0.0L);
    // The complement asks for the upper tail directly; 1 minus the cdf would lose the digits of a
    // very small p.
    test.p = boost::math::cdf(
        boost::math::complement(boost::math::chi_squared_distribution<Real>(test.df), *test.statistic));
    // The statistic and p stay filled in, so whoever shows them has to show the note with them.
    if (general.sigmaAtFloor) {
        test.note = std::string("The ") + JointModelKey(general.name) +
                    " model's sigma_s lies on its floor 0.001, where the chi-square reference does not hold: "
                    "its p is not a valid test.";
    }
    return test;
}

}  // namespace

// Lists the models whose search failed, equal variances first. The pointers lead into comparison,
// so it has to outlive the result.
std::vector<std::pair<BinormalVariant, const JointModelFit*>> FailedSearches(const StudyComparison& comparison) {
    std::vector<std::pair<BinormalVariant, const JointModelFit*>> failed;
    for (const auto& [variant, family] : {std::pair{BinormalVariant::Equal, &comparison.equal},
                                          std::pair{BinormalVariant::Unequal, &comparison.unequal}}) {
        // A null pointer stands for a common sigma_s model that was not built, and the loop passes
        // over it.
        for (const JointModelFit* model : {&family->separate, family->commonSigma ? &*family->commonSigma : nullptr,
                                           &family->common}) {
            if (model && model->searchFailed) failed.emplace_back(variant, model);
        }
    }
    return failed;
}

StudyComparison CompareConditions(const std::vector<StudyTable>& tables, const CompareSettings& settings) {
    // Later steps depend on this: Differences reads the first fit unchecked, and with a single
    // table the nested models would have equally many parameters, leaving the tests 0 degrees of
    // freedom.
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
    // CompareVariance has filled commonSigma for unequal variances whatever the search found, so
    // it can be dereferenced here. With three conditions the four tests have 2, 2, 2 and 4 degrees
    // of freedom.
    comparison.tests = {
        Test(BinormalVariant::Equal, equal.separate, equal.common),
        Test(BinormalVariant::Unequal, unequal.separate, *unequal.commonSigma),
        Test(BinormalVariant::Unequal, *unequal.commonSigma, unequal.common),
        Test(BinormalVariant::Unequal, unequal.separate, unequal.common),
    };
    return comparison;
}

}  // namespace quillon
