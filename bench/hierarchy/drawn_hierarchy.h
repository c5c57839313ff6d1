#pragma once
// A study drawn from the hierarchical model, for the benchmarks and the
// coverage run: each participant's (u, v) from the bivariate normal, each
// table's criteria spread evenly with a per-table shift, binomial counts.

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/hierarchy/hierarchy_study.h"
#include "model/normal.h"

namespace quillon {

struct DrawnDesign {
    int participants = 30;
    int conditions = 2;
    int rows = 5;
    int trials = 60;                // per group
    std::vector<Real> beta;         // mu_s of the population per condition
    std::vector<Real> gamma;        // ln sigma_s per condition
    Real tauMu = 0.4L;
    Real tauSigma = 0.2L;
    Real rho = 0.3L;
    Real lowestCriterion = -0.5L;   // the criteria spread from here
    Real highestCriterion = 1.5L;   // to here
    Real criterionShift = 0.2L;     // SD of each table's shift of its criteria
};

inline HierarchyStudy DrawHierarchy(const DrawnDesign& d, std::mt19937_64& random) {
    std::normal_distribution<double> standard(0.0, 1.0);
    HierarchyStudy study;
    for (int c = 0; c < d.conditions; ++c) study.conditions.push_back("c" + std::to_string(c + 1));
    for (int j = 0; j < d.participants; ++j) {
        const Real z1 = standard(random), z2 = standard(random);
        const Real u = d.tauMu * z1;
        const Real v = d.tauSigma * (d.rho * z1 + std::sqrt(1.0L - d.rho * d.rho) * z2);
        HierarchyParticipant participant;
        participant.name = "p" + std::to_string(j + 1);
        for (int c = 0; c < d.conditions; ++c) {
            HierarchyTable table;
            table.condition = c;
            const Real shift = d.criterionShift * standard(random);
            for (int k = 0; k < d.rows; ++k) {
                const Real spread = d.rows > 1 ? static_cast<Real>(k) / (d.rows - 1) : 0.5L;
                const Real lambda = d.lowestCriterion + spread * (d.highestCriterion - d.lowestCriterion) + shift;
                const double falseAlarm = static_cast<double>(NormalCdf(-lambda));
                const double hit = static_cast<double>(NormalCdf((d.beta[c] + u - lambda) / std::exp(d.gamma[c] + v)));
                const int yesNoise = std::binomial_distribution<int>(d.trials, falseAlarm)(random);
                const int yesSignal = std::binomial_distribution<int>(d.trials, hit)(random);
                table.rows.push_back({static_cast<Real>(yesNoise), static_cast<Real>(d.trials - yesNoise),
                                      static_cast<Real>(yesSignal), static_cast<Real>(d.trials - yesSignal)});
            }
            participant.tables.push_back(std::move(table));
        }
        study.participants.push_back(std::move(participant));
    }
    return study;
}

}  // namespace quillon
