#pragma once
// The likelihood-ratio test of a model against a more general one that
// contains it (equal variance against unequal variance).

#include <optional>

#include "analysis/statistics/newton_polish.h"

namespace quillon {

struct LikelihoodRatioTest {
    Real g2 = 0.0L;  // 2·(objective of the restricted - objective of the general model)
    int df = 0;      // the number of parameters the general model adds
    Real p = 1.0L;   // P(χ²(df) >= g2)
};

// Needs both maxima: empty unless both fits are polished. A G² a hair below
// 0 (the general model cannot fit worse, only round differently) counts as 0.
std::optional<LikelihoodRatioTest> CompareNested(const PolishResult& restricted, const PolishResult& general,
                                                 int extraParameters);

}  // namespace quillon
