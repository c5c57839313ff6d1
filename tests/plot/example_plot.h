#pragma once
// The worked example of the plot: a 1200 × 800 surface with the two points
// (Zf, Zh) = (-0.8416, 0.5244) and (0.2533, 1.2816).

#include "model/fit_data.h"

namespace quillon::testing {

inline constexpr int kExampleWidth = 1200;
inline constexpr int kExampleHeight = 800;

inline FitData ExampleData() {
    FitData data;
    data.Resize(3);
    data.NData = 2;
    data.Zf = {0.0L, -0.8416L, 0.2533L};
    data.Zh = {0.0L, 0.5244L, 1.2816L};
    return data;
}

}  // namespace quillon::testing
