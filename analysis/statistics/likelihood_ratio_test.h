#pragma once
// The likelihood-ratio test of a model against a more general one that
// contains it (equal variance against unequal variance).

#include <optional>

#include "analysis/maximum/newton_polish.h"

#include "toolkit/sentence.h"

namespace quillon {

struct LikelihoodRatioTest {
    Real g2 = 0.0L;  // 2·(objective of the restricted - objective of the general model)
    int df = 0;      // the number of parameters the general model adds
    Real p = 1.0L;   // P(χ²(df) >= g2)
};

// Said of the test when the general model's maximum lies on the edge of its
// range (sigma_s on its floor): the chi-square reference is derived for a
// maximum inside the range, and its p does not hold there.
inline constexpr SentencePattern kBoundaryTestNote = QUILLON_SENTENCE(
    "Statistics",
    "The unequal-variance maximum lies on the boundary of its range (sigma_s at its floor 0.001), where the "
    "chi-square reference of the likelihood-ratio test does not hold: its p is not a valid test.");

// Needs both maxima: empty unless both fits are polished. A G² a hair below
// 0 (the general model cannot fit worse, only round differently) counts as 0.
std::optional<LikelihoodRatioTest> CompareNested(const PolishResult& restricted, const PolishResult& general,
                                                 int extraParameters);

}  // namespace quillon
