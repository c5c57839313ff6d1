/*
 * Gathers participants' tables into one study, has it fitted with unequal variances, and flattens
 * the analysis into long-form records. Add is called once per participant and gives each table the
 * index of its condition in a list shared by the whole study; the fit reads that study once
 * gathering is done. HierarchyRecords then turns the indices in the analysis back into names, so
 * conditions, intervals and z-ROC curves have to keep the same order.
 */
#include "api/hierarchy_fit.h"

#include <algorithm>
#include <tuple>

#include "analysis/run/table_reading.h"
#include "model/fit_data.h"

namespace quillon::api {

std::optional<std::string> HierarchyGathering::Add(const std::string& name, const std::vector<StudyTable>& tables) {
    HierarchyParticipant participant;
    participant.name = name;
    // Works on a copy of the conditions, stored only after the last table has been read. A
    // participant refused at a later table therefore leaves the study as it was, without
    // conditions that no stored table uses.
    std::vector<std::string> conditions = study_.conditions;
    for (const StudyTable& given : tables) {
        if (!FindInvalidCells(given.counts).empty()) return "condition " + given.condition + ": invalid counts";
        FitData data;
        ReadCountTable(given.counts, data);
        const auto known = std::find(conditions.begin(), conditions.end(), given.condition);
        HierarchyTable table;
        // A new condition's index is the length of the list before it is appended: with {A, B}
        // known, C gets 2. The index is taken first because push_back can invalidate the iterator.
        table.condition = static_cast<int>(known - conditions.begin());
        if (known == conditions.end()) conditions.push_back(given.condition);
        for (int r = 1; r <= data.NData; ++r) {  // the data rows are 1..N
            table.rows.push_back({data.YesNoise[r], data.NoNoise[r], data.YesSignal[r], data.NoSignal[r]});
        }
        participant.tables.push_back(std::move(table));
    }
    study_.conditions = std::move(conditions);
    study_.participants.push_back(std::move(participant));
    return std::nullopt;
}

HierarchyAnalysis AnalyseGatheredHierarchy(const HierarchyGathering& gathering, const HierarchySettings& settings) {
    return AnalyseHierarchy(gathering.study(), BinormalVariant::Unequal, settings);
}

std::vector<HierarchyRecord> HierarchyRecords(const HierarchyAnalysis& a) {
    const HierarchicalFit& fit = a.fit;
    std::vector<HierarchyRecord> records;
    // Fields are filled by position, so the order here must follow HierarchyRecord's. Counts and
    // flags are passed as Real to share the one value field.
    const auto add = [&](const std::string& record, const std::string& name, const std::string& condition,
                         const std::string& quantity, std::optional<Real> at, std::optional<Real> value,
                         std::optional<Real> se = std::nullopt, const HierarchyInterval& interval = {}) {
        records.push_back({record, name, condition, quantity, at, value, se, interval.lower, interval.upper});
    };
    add("fit", "", "", "neg_log_lik", std::nullopt, fit.negLogLik);
    add("fit", "", "", "parameters", std::nullopt, static_cast<Real>(fit.parameters));
    add("fit", "", "", "aic", std::nullopt, fit.aic);
    add("fit", "", "", "bic", std::nullopt, fit.bic);
    add("fit", "", "", "quadrature_points", std::nullopt, static_cast<Real>(fit.points));
    add("fit", "", "", "converged", std::nullopt, fit.converged ? 1.0L : 0.0L);
    for (std::size_t c = 0; c < a.conditions.size(); ++c) {
        const PopulationCondition& p = fit.conditions[c];
        const HierarchyInterval none;
        // sigmaIntervals may be shorter than the conditions, so its size is checked; muIntervals
        // and fit.conditions are indexed unchecked and need an entry for each condition.
        const HierarchyInterval& sigma = c < a.sigmaIntervals.size() ? a.sigmaIntervals[c] : none;
        for (const auto& [quantity, e, i] :
             {std::tuple{"mu_s", p.beta, a.muIntervals[c]}, std::tuple{"ln_sigma_s", p.gamma, sigma},
              std::tuple{"sigma_s", p.sigmaS, none}, std::tuple{"d_a", p.dA, none}, std::tuple{"az", p.az, none}}) {
            add("population", "", a.conditions[c], quantity, std::nullopt, e.value, e.standardError, i);
        }
    }
    add("random_effect", "", "", "tau_mu", std::nullopt, fit.tauMu.value, fit.tauMu.standardError, a.tauMuInterval);
    // tau_sigma and rho are optional in the fit; an absent one gives no record at all rather than
    // an empty one.
    if (fit.tauSigma) {
        add("random_effect", "", "", "tau_sigma", std::nullopt, fit.tauSigma->value, fit.tauSigma->standardError,
            a.tauSigmaInterval);
    }
    if (fit.rho) {
        add("random_effect", "", "", "rho", std::nullopt, fit.rho->value, fit.rho->standardError,
            a.rhoInterval.value_or(HierarchyInterval{}));
    }
    for (const auto& [quantity, list] : {std::pair{"mu_s", &a.muDifferences}, std::pair{"ln_sigma_s", &a.sigmaDifferences}}) {
        for (const PopulationDifference& d : *list) {
            add("difference", "", a.conditions[d.condition], quantity, std::nullopt, d.estimate.value,
                d.estimate.standardError, d.interval);
        }
    }
    for (const HierarchyTest& t : a.tests) {
        const std::string key = HierarchyTestKey(t.name);
        add("test", key, "", "statistic", std::nullopt, t.statistic);
        add("test", key, "", "df", std::nullopt, static_cast<Real>(t.df));
        add("test", key, "", "p", std::nullopt, t.p);
    }
    // An untested comparison still gets a record, with no value, so a reader can tell it from one
    // that was left out.
    for (const HierarchyTestName name : a.untested) add("test", HierarchyTestKey(name), "", "untested", std::nullopt, std::nullopt);
    for (const ParticipantEffects& p : fit.participants) {
        const std::string& name = a.participants[p.participant];
        add("participant", name, "", "u", std::nullopt, p.u);
        add("participant", name, "", "v", std::nullopt, p.v);
        for (const ShrunkenTable& t : p.tables) {
            add("participant", name, a.conditions[t.condition], "mu_s", std::nullopt, t.muS);
            add("participant", name, a.conditions[t.condition], "sigma_s", std::nullopt, t.sigmaS);
        }
    }
    for (std::size_t c = 0; c < a.conditions.size(); ++c) {
        for (const ZrocPoint& z : a.zroc[c]) {
            // The z-ROC is the one record that fills at: z_f goes there and z_h is the value, with
            // the point's own limits and no standard error.
            add("zroc", "", a.conditions[c], "zh", z.zf, z.zh, std::nullopt, {z.lower, z.upper});
        }
    }
    return records;
}

}  // namespace quillon::api
