/*
 * Turns a study's counts into the rows that the search works on, and supplies its starting points
 * in the order of this problem's layout. Rows without a finite criterion are dropped first, and
 * the kept ones stay traceable to their tables. A start comes from the rows alone or from a point
 * under another layout: Translate may move the factor off 0 for a new search, whereas Reexpress
 * writes the same point in other coordinates. Both carry the condition values over first and then
 * fill in the factor.
 */
#include "analysis/hierarchy/hierarchy_problem.h"

#include <cmath>

#include "analysis/hierarchy/hierarchy_error.h"
#include "model/inverse_normal.h"

namespace quillon {

namespace {

// The random effects' SDs start here where the rows say less: away from
// the stationary point 0, and small beside the usual spread of mu_s.
constexpr Real kStartSpread = 0.2L;

// With no YES the best criterion runs to +∞, with no NO to -∞; an empty row counts as well. Noise
// and signal are pooled: 0 YES of 20 on noise with 5 of 20 on signal is kept.
bool CriterionRunsOff(const HierarchyRow& r) {
    return r.yesNoise + r.yesSignal <= 0.0L || r.noNoise + r.noSignal <= 0.0L;
}

// A rate kept off 0 and 1 by half a count (the empirical logit's
// correction), so that every row has a finite deviate.
Real Deviate(Real yes, Real no) { return InverseNormal((yes + 0.5L) / (yes + no + 1.0L)); }

Real Mean(const std::vector<Real>& values) {
    Real sum = 0.0L;
    for (Real v : values) sum += v;
    return values.empty() ? 0.0L : sum / static_cast<Real>(values.size());
}

// Undoes the reference-plus-difference form. A negative `base` means that the layout lacks the
// parameter and gives 0 throughout, which for γ is sigma_s = 1.
std::vector<Real> ConditionValues(const ModelLayout& layout, const DenseVector& population, int base,
                                  int (ModelLayout::*difference)(int) const) {
    std::vector<Real> values;
    for (int c = 0; c < layout.conditions(); ++c) {
        const int k = base < 0 ? -1 : (layout.*difference)(c);
        values.push_back(base < 0 ? 0.0L : population[base] + (k >= 0 ? population[k] : 0.0L));
    }
    return values;
}

// The values per condition written as the layout holds them: one common
// value (their mean), or the reference's and the others' differences.
void PutConditionValues(const ModelLayout& layout, const std::vector<Real>& values, bool common, int base,
                        int (ModelLayout::*difference)(int) const, DenseVector& population) {
    if (common) {
        population[base] = Mean(values);
        return;
    }
    // Values 1.2, 1.5 and 0.9 with reference 1 become the base 1.5 and the differences -0.3 and
    // -0.6. The reference's own index is negative and is skipped.
    const Real reference = values[layout.model().reference];
    population[base] = reference;
    for (int c = 0; c < layout.conditions(); ++c) {
        if (const int k = (layout.*difference)(c); k >= 0) population[k] = values[c] - reference;
    }
}

}  // namespace

// `rows`, `origins` and `participant` run in parallel, one entry per participant with a usable
// row. Others are skipped, so `participant` is needed to get back to the study's index, and
// `origins` to a row's table and place in it. A table's condition must be a valid index into the
// study's conditions.
PreparedStudy PrepareStudy(const HierarchyStudy& study) {
    PreparedStudy prepared;
    std::vector<bool> conditionSeen(study.conditions.size(), false);
    for (std::size_t j = 0; j < study.participants.size(); ++j) {
        ParticipantRows rows;
        std::vector<RowOrigin> origins;
        const auto& tables = study.participants[j].tables;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            for (std::size_t r = 0; r < tables[t].rows.size(); ++r) {
                const HierarchyRow& row = tables[t].rows[r];
                if (CriterionRunsOff(row)) {
                    ++prepared.leftOutRows;
                    continue;
                }
                rows.condition.push_back(tables[t].condition);
                rows.counts.push_back(row);
                origins.push_back({static_cast<int>(t), static_cast<int>(r)});
                conditionSeen[tables[t].condition] = true;
                prepared.trials += row.yesNoise + row.noNoise + row.yesSignal + row.noSignal;
            }
        }
        if (rows.size() == 0) continue;
        prepared.rows.push_back(std::move(rows));
        prepared.origins.push_back(std::move(origins));
        prepared.participant.push_back(static_cast<int>(j));
    }
    if (prepared.rows.empty()) throw HierarchyError("No participant has a row with both YES and NO responses.");
    for (std::size_t c = 0; c < conditionSeen.size(); ++c) {
        if (!conditionSeen[c]) {
            throw HierarchyError("Condition " + study.conditions[c] + " has no row with both YES and NO responses.");
        }
    }
    return prepared;
}

// The search keeps references to the layout, the rows and the rule, so they must be built before
// it and stay in place while it is used.
HierarchyProblem::HierarchyProblem(const PreparedStudy& study, const HierarchyModel& model, int conditions,
                                   int points, int jobs)
    : study_(study),
      layout_(model, conditions),
      rule_(NormalGaussHermite(points)),
      search_(layout_, study_.rows, rule_, jobs) {}

SearchPoint HierarchyProblem::Start() const {
    const int conditions = layout_.conditions();
    SearchPoint start;
    start.population.assign(layout_.size(), 0.0L);
    std::vector<std::vector<Real>> muByCondition(conditions);
    std::vector<Real> participantMeans;
    for (const ParticipantRows& rows : study_.rows) {
        DenseVector criteria;
        std::vector<Real> own;
        for (int r = 0; r < rows.size(); ++r) {
            const HierarchyRow& row = rows.counts[r];
            // Estimates from the row alone, with sigma_s taken as 1: 10 YES of 50 on noise and 40
            // of 50 on signal give a criterion of about 0.82 and a mu_s of about 1.64.
            const Real lambda = -Deviate(row.yesNoise, row.noNoise);
            criteria.push_back(lambda);
            const Real muS = Deviate(row.yesSignal, row.noSignal) + lambda;
            muByCondition[rows.condition[r]].push_back(muS);
            own.push_back(muS);
        }
        participantMeans.push_back(Mean(own));
        start.criteria.push_back(std::move(criteria));
        start.modes.push_back({0.0L, 0.0L});
    }
    std::vector<Real> beta(conditions);
    std::vector<Real> all;
    for (int c = 0; c < conditions; ++c) {
        beta[c] = Mean(muByCondition[c]);
        all.insert(all.end(), muByCondition[c].begin(), muByCondition[c].end());
    }
    // The common mean weighs rows, not conditions: three rows averaging 1 and a single row of 2
    // start it at 1.25, not 1.5.
    if (layout_.model().commonMu) {
        start.population[layout_.beta()] = Mean(all);
    } else {
        PutConditionValues(layout_, beta, false, layout_.beta(), &ModelLayout::betaDifference, start.population);
    }
    const Real centre = Mean(participantMeans);
    Real spread = 0.0L;
    for (Real m : participantMeans) spread += (m - centre) * (m - centre);
    if (participantMeans.size() > 1) spread = std::sqrt(spread / static_cast<Real>(participantMeans.size() - 1));
    start.population[layout_.l11()] = std::max(spread, kStartSpread);
    if (layout_.l22() >= 0) start.population[layout_.l22()] = kStartSpread;
    return start;
}

// The copy brings the criteria and modes along, so both problems must hold the same rows. l21 and
// l22 are left at 0 for the caller to fill in.
SearchPoint HierarchyProblem::WithConditions(const SearchPoint& from, const ModelLayout& fromLayout) const {
    SearchPoint to = from;
    to.population.assign(layout_.size(), 0.0L);
    const std::vector<Real> betas =
        ConditionValues(fromLayout, from.population, fromLayout.beta(), &ModelLayout::betaDifference);
    PutConditionValues(layout_, betas, layout_.model().commonMu, layout_.beta(), &ModelLayout::betaDifference,
                       to.population);
    if (layout_.gamma() >= 0) {
        const std::vector<Real> gammas =
            ConditionValues(fromLayout, from.population, fromLayout.gamma(), &ModelLayout::gammaDifference);
        PutConditionValues(layout_, gammas, layout_.model().commonSigma, layout_.gamma(),
                           &ModelLayout::gammaDifference, to.population);
    }
    to.population[layout_.l11()] = from.population[fromLayout.l11()];
    return to;
}

// For a search under a different model. The factor's elements are taken as they stand, so both
// layouts must write it the same way, polar or not.
SearchPoint HierarchyProblem::Translate(const SearchPoint& from, const ModelLayout& fromLayout) const {
    SearchPoint to = WithConditions(from, fromLayout);
    // A factor element the other model holds at 0 starts away from it.
    const Real l11 = from.population[fromLayout.l11()];
    to.population[layout_.l11()] = std::fabs(l11) > 0.0L ? l11 : kStartSpread;
    if (layout_.l21() >= 0) {
        to.population[layout_.l21()] = fromLayout.l21() >= 0 ? from.population[fromLayout.l21()] : 0.0L;
        const Real l22 = fromLayout.l22() >= 0 ? from.population[fromLayout.l22()] : 0.0L;
        to.population[layout_.l22()] = std::fabs(l22) > 0.0L ? l22 : kStartSpread;
    }
    // A model without the second random effect must not inherit a mode for it.
    for (RandomEffects& mode : to.modes) {
        if (layout_.l21() < 0) mode[1] = 0.0L;
    }
    return to;
}

// Polar or not, the factor passes through plain l21 and l22, so either form can become the other.
// If this layout has the second random effect, `fromLayout` must have it too, as its indices are
// used directly.
SearchPoint HierarchyProblem::Reexpress(const SearchPoint& from, const ModelLayout& fromLayout) const {
    SearchPoint to = WithConditions(from, fromLayout);
    if (layout_.l21() < 0) return to;
    Real first = from.population[fromLayout.l21()];
    Real second = from.population[fromLayout.l22()];
    if (fromLayout.model().polarFactor) {
        const Real tau = first;
        first = tau * std::cos(second);
        second = tau * std::sin(second);
    }
    // l21 = -0.3 and l22 = 0.4 give τ_σ = 0.5 and ω = 2.21, whose cosine is ρ = -0.6. The angle
    // lies between 0 and π only for l22 >= 0; with both elements 0 it comes out as 0.
    if (layout_.model().polarFactor) {
        const Real tau = std::hypot(first, second);
        second = std::atan2(second, first);
        first = tau;
    }
    to.population[layout_.l21()] = first;
    to.population[layout_.l22()] = second;
    return to;
}

}  // namespace quillon
