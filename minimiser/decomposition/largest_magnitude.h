#pragma once
// The scale against which the decomposition's relative tolerances are set.

#include <cmath>

#include "toolkit/real_types.h"

namespace quillon {

// The largest |m[i][j]| over the n×n block.
inline Real LargestMagnitude(const RealMatrix& m, int n) {
    Real largest = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (std::fabs(m[i][j]) > largest) largest = std::fabs(m[i][j]);
        }
    }
    return largest;
}

}  // namespace quillon
