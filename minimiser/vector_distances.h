#pragma once
// Distances between the first n components of two vectors.

#include <algorithm>
#include <cmath>

#include "toolkit/real_types.h"

namespace quillon {

// The largest |a[i] - b[i]|, i = 1..n.
inline Real MaxNormDistance(const RealVector& a, const RealVector& b, int n) {
    Real largest = 0;
    for (int i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// sqrt of the sum of (a[i] - b[i])^2 in the order i = 1..n.
inline Real EuclideanDistance(const RealVector& a, const RealVector& b, int n) {
    Real sum = 0;
    for (int i = 1; i <= n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

}  // namespace quillon
