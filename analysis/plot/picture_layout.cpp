#include "analysis/plot/picture_layout.h"

#include "analysis/plot/axes.h"
#include "analysis/plot/report_drawing.h"

namespace quillon {

PictureLayout LayOutPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const FitData& data,
                            std::string_view heading) {
    PictureLayout layout;
    layout.frame = PlotFrame::ForSurface(width, height, style.fillFactor);
    layout.frame.EncloseDeviates(data);
    if (!style.showCriteria) return layout;

    layout.criteriaFontPixels = CriteriaFontToFit(canvas, data.NData, height);
    const PixelBox lists = CriteriaBounds(canvas, style, data.NData, layout.criteriaFontPixels);
    // The heading stands in the empty row above the first criterion line, in their font.
    PixelBox headingBox;
    if (!heading.empty()) {
        headingBox = {lists.left, 0, lists.left + canvas.TextWidth(heading), canvas.TextHeight(heading)};
    }
    const PixelBox plot = PlotBounds(canvas, layout.frame);
    if (!plot.Overlaps(lists) && !plot.Overlaps(headingBox)) return layout;

    // The lists keep the same margin on their right as on their left.
    const int left = lists.right + lists.left;
    const int top = headingBox.bottom;
    layout.frame = PlotFrame::ForArea(left, top, width - left, height - top, style.fillFactor);
    layout.frame.EncloseDeviates(data);
    return layout;
}

}  // namespace quillon
