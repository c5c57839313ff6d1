#pragma once
// Where the other way to the maximum starts for a yes/no table: the point
// that the rows' normal deviates suggest, near the maximum on ordinary
// tables and never on the plateau of the guarded logarithm.

#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/real_types.h"

namespace quillon {

// Each criterion at -Zf of its row. Equal variance: mu_s the mean of
// Zh - Zf. Unequal variance: the least-squares line Zh = a + b·Zf over the
// rows, with its slope b kept within [kSlopeLow, kSlopeHigh] (1 where the
// rows share one Zf), gives sigma_s = 1/b and mu_s = a·sigma_s. The deviates
// are those of the plot, whose rates of 0 or 1 moved by 1/(2n).
RealVector DeviateStart(const FitData& data, BinormalVariant variant);

// The slopes a start may take: a line steeper or flatter than these is far
// from any ordinary ROC, and a start there only slows the search.
inline constexpr Real kSlopeLow = 0.2L;
inline constexpr Real kSlopeHigh = 5.0L;

}  // namespace quillon
