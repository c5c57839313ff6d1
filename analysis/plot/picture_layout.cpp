#include "analysis/plot/picture_layout.h"

#include <algorithm>

#include "analysis/plot/axes.h"
#include "analysis/plot/readable_type.h"
#include "analysis/plot/report_drawing.h"

namespace quillon {

namespace {

// Where the frame's labels would pass the surface's right edge (the caption
// "Z(f)" beyond the axis' end when the surface is narrow), the frame is made
// smaller by as much, a few times, as the labels shrink with it.
constexpr int kNarrowingSteps = 4;

PlotFrame FrameInside(Canvas& canvas, const PlotStyle& style, int left, int top, int width, int height,
                      const FitData& data) {
    PlotFrame frame = PlotFrame::ForArea(left, top, width, height, style.fillFactor);
    frame.EncloseDeviates(data);
    for (int step = 0; step < kNarrowingSteps; ++step) {
        const int overflow = PlotBounds(canvas, frame).right - (left + width);
        if (overflow <= 0 || width <= overflow) break;
        frame = PlotFrame::ForArea(left, top, width - overflow, height, style.fillFactor);
        frame.EncloseDeviates(data);
    }
    return frame;
}

}  // namespace

PictureLayout LayOutPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const FitData& data,
                            std::string_view heading) {
    PictureLayout layout;
    layout.frame = FrameInside(canvas, style, 0, 0, width, height, data);
    if (!style.showCriteria) return layout;

    layout.criteriaFontPixels = CriteriaFontToFit(canvas, data.NData, height);
    PixelBox lists;
    if (const int readable = ReadableTypePixels(canvas);
        layout.criteriaFontPixels > 0 && layout.criteriaFontPixels < readable) {
        layout.criteriaListed = false;
        layout.criteriaFontPixels = readable;
        lists = CriteriaNotListedBounds(canvas, style, data.NData, readable);
    } else {
        lists = CriteriaBounds(canvas, style, data.NData, layout.criteriaFontPixels);
    }
    // The heading stands in the empty row above the first criterion line, in their font.
    PixelBox headingBox;
    if (!heading.empty()) {
        headingBox = {lists.left, 0, lists.left + canvas.TextWidth(heading), canvas.TextHeight(heading)};
    }
    const PixelBox plot = PlotBounds(canvas, layout.frame);
    if (!plot.Overlaps(lists) && !plot.Overlaps(headingBox)) return layout;

    // The lists keep the same margin on their right as on their left; the
    // one line said in their place has the plot below it.
    const int left = layout.criteriaListed ? lists.right + lists.left : 0;
    const int top = layout.criteriaListed ? headingBox.bottom : std::max(headingBox.bottom, lists.bottom);
    layout.frame = FrameInside(canvas, style, left, top, width - left, height - top, data);
    return layout;
}

}  // namespace quillon
