#pragma once
// A dense symmetric test matrix with known eigenvalues.

#include "toolkit/real_types.h"

namespace quillon::test {

inline constexpr int kKnownSpectrumSize = 5;
inline constexpr Real kKnownEigenvalues[kKnownSpectrumSize] = {4, -1, 2.5L, 7, 0.5L};

// H·diag(kKnownEigenvalues)·H with the reflection H = I − 2·v·vᵀ/(vᵀv),
// v = (1, 2, 3, 4, 5): every entry nonzero, eigenvalues as listed.
inline RealMatrix KnownSpectrumMatrix() {
    const Real v[kKnownSpectrumSize] = {1, 2, 3, 4, 5};
    const Real vv = 55;
    RealMatrix h;
    for (int i = 0; i < kKnownSpectrumSize; ++i) {
        for (int j = 0; j < kKnownSpectrumSize; ++j) {
            h[i + 1][j + 1] = (i == j ? 1 : 0) - 2 * v[i] * v[j] / vv;
        }
    }
    RealMatrix a;
    for (int i = 1; i <= kKnownSpectrumSize; ++i) {
        for (int j = 1; j <= kKnownSpectrumSize; ++j) {
            Real sum = 0;
            for (int k = 1; k <= kKnownSpectrumSize; ++k) {
                sum += h[i][k] * kKnownEigenvalues[k - 1] * h[j][k];
            }
            a[i][j] = sum;
        }
    }
    return a;
}

}  // namespace quillon::test
