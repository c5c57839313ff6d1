/*
 * Draws one mark per table row at its mapped deviates, all with the radius PointRadius takes from
 * the frame, and switches the brush between filled and hollow as the rows require.
 */
#include "analysis/plot/data_points.h"

#include <algorithm>

#include "analysis/plot/round_half_even.h"
#include "toolkit/errors.h"

namespace quillon {

namespace {

constexpr Real kPointRadius = 0.015L;  // times PlotUnit
// Below 3 pixels of radius a disc is drawn as a square.
constexpr int kLeastPointRadius = 3;
constexpr Color kPointColor = kBlue;

}  // namespace

int PointRadius(const PlotFrame& frame) {
    // A PlotUnit of 400 gives 6 pixels; 100 gives no more than 2 and is raised to 3.
    return std::max(RoundHalfEven(frame.PlotUnit * kPointRadius), kLeastPointRadius);
}

void DrawDataPoints(Canvas& canvas, const PlotFrame& frame, const FitData& data,
                    const std::vector<bool>& corrected) {
    // Checked before the canvas is touched, because corrected[i] below has no bounds check and is
    // read up to index NData.
    if (!corrected.empty() && corrected.size() < static_cast<std::size_t>(data.NData) + 1) {
        throw RangeError();
    }
    const int r = PointRadius(frame);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(kPointColor);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(kPointColor);
    // Remembers the style last set, so the brush changes only where a row differs from the one
    // before.
    BrushStyle current = BrushStyle::Solid;
    for (int i = 1; i <= data.NData; ++i) {
        const bool hollow = !corrected.empty() && corrected[i];
        const BrushStyle wanted = hollow ? BrushStyle::Clear : BrushStyle::Solid;
        if (wanted != current) {
            canvas.SetBrushStyle(wanted);
            current = wanted;
        }
        const int x = frame.MapX(data.Zf.at(i));
        const int y = frame.MapY(data.Zh.at(i));
        canvas.Ellipse(x - r, y - r, x + r, y + r);
    }
}

}  // namespace quillon
