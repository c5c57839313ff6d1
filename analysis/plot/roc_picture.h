#pragma once
// The ROC picture of one run, drawn step by step as the run goes on: the
// surface and the layout, the heading, the axes and the points first; the
// line and report of each fit once it is done; the short lines of the fits'
// accounts below the estimates. The window, the printed page and the
// figures all draw through it, whether a run is going on or has ended.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/plot/fit_report.h"
#include "analysis/plot/picture_layout.h"
#include "analysis/plot/plot_style.h"
#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

class RocPicture {
public:
    // Prepares a surface of width × height pixels, lays it out for `data`
    // (its deviates) with `heading` (none when empty) and draws the heading,
    // the axes and the points (`corrected` as DrawDataPoints takes it).
    RocPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const FitData& data,
               const std::vector<bool>& corrected, std::string_view heading = {});

    // The fitted line of `variant` (data's intercepts set for it) and its report.
    void AddFit(const FitData& data, BinormalVariant variant, const FitReport& report);

    // Lines below the estimates, after those added before, each broken where
    // the surface ends, in `color`, on white (over any point below them).
    // Before any fit was added (a run that stopped before its first fit)
    // they take the estimates' place.
    // Where they would pass the surface's bottom their type is made smaller,
    // down to the readable type; lines that still do not fit are left out
    // and the last one shown ends in " …".
    void AddLines(const std::vector<std::string>& lines, Color color);

    const PictureLayout& Layout() const { return layout_; }

private:
    Canvas& canvas_;
    PlotStyle style_;
    int width_;
    int height_;
    PictureLayout layout_;
    // Pixels below the first line's top taken by the lines added so far.
    int linesHeight_ = 0;
    bool fitAdded_ = false;
};

}  // namespace quillon
