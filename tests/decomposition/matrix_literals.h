#pragma once
// Builders for small RealMatrix/RealVector literals in the decomposition tests.

#include <initializer_list>
#include <limits>

#include "toolkit/real_types.h"

namespace quillon::test {

// One unit in the last place of 1 for an 80-bit real.
inline constexpr Real kEps = std::numeric_limits<Real>::epsilon();

// Rows given from row 1, each from column 1; the rest stays 0.
inline RealMatrix MatrixOf(std::initializer_list<std::initializer_list<Real>> rows) {
    RealMatrix m;
    int r = 1;
    for (const auto& row : rows) {
        int c = 1;
        for (Real value : row) m[r][c++] = value;
        ++r;
    }
    return m;
}

inline RealVector VectorOf(std::initializer_list<Real> values) {
    RealVector v;
    int i = 1;
    for (Real value : values) v[i++] = value;
    return v;
}

}  // namespace quillon::test
