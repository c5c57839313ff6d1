#pragma once
// The table's points in probability space, each with its two 95 % Wilson
// score intervals: a horizontal bar over the false-alarm rate's interval and
// a vertical one over the hit rate's, both with short end caps, and a blue
// disc at the point.

#include <vector>

#include "analysis/probability/probability_frame.h"
#include "analysis/probability/probability_roc.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

inline constexpr Color kRocPointColor = kBlue;  // as the points of the deviate plot

// Lengths as fractions of the frame's unit.
inline constexpr Real kRocPointRadius = 0.008L;
inline constexpr Real kIntervalCapHalfLength = 0.006L;

void DrawRocPoints(Canvas& canvas, const ProbabilityFrame& frame, const std::vector<RocPoint>& points);

}  // namespace quillon
