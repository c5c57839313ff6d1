#pragma once
// A participant's conditions drawn from the binormal model, as the study
// benchmarks use them: six criteria from -0.5 to 1.5 (a realistic spread of
// yes rates from about 70 % to 7 % for noise) and 100 trials per group, so
// every cell is a binomial count.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "analysis/study/study_comparison.h"

namespace quillon {

inline const std::vector<Real> kDrawnCriteria = {-0.5L, -0.1L, 0.3L, 0.7L, 1.1L, 1.5L};
inline constexpr int kDrawnTrialsPerGroup = 100;

// One table with the given mu_s and sigma_s.
inline CountTable DrawTable(Real muS, Real sigmaS, std::mt19937_64& random) {
    const boost::math::normal_distribution<Real> standard;
    CountTable table;
    for (Real criterion : kDrawnCriteria) {
        const double falseAlarm = static_cast<double>(boost::math::cdf(standard, -criterion));
        const double hit = static_cast<double>(boost::math::cdf(standard, (muS - criterion) / sigmaS));
        const int yesNoise = std::binomial_distribution<int>(kDrawnTrialsPerGroup, falseAlarm)(random);
        const int yesSignal = std::binomial_distribution<int>(kDrawnTrialsPerGroup, hit)(random);
        table.push_back({std::to_string(yesNoise), std::to_string(kDrawnTrialsPerGroup - yesNoise),
                         std::to_string(yesSignal), std::to_string(kDrawnTrialsPerGroup - yesSignal)});
    }
    return table;
}

// One table per condition, named c1, c2, …, with mu_s per condition and one
// sigma_s.
inline std::vector<StudyTable> DrawParticipant(const std::vector<Real>& muS, Real sigmaS, std::mt19937_64& random) {
    std::vector<StudyTable> tables;
    for (std::size_t c = 0; c < muS.size(); ++c) {
        tables.push_back({"c" + std::to_string(c + 1), DrawTable(muS[c], sigmaS, random)});
    }
    return tables;
}

}  // namespace quillon
