/*
 * Optionally paints the surface white, then returns a centred frame that does not yet take account
 * of any data.
 */
#include "analysis/plot/surface.h"

namespace quillon {

PlotFrame PrepareSurface(Canvas& canvas, const PlotStyle& style, int width, int height) {
    if (style.clearSurface) {
        // The pen matches the brush so that no outline in another colour shows.
        canvas.SetPenColor(kWhite);
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.SetBrushColor(kWhite);
        canvas.Rectangle(0, 0, width, height);
    }
    return PlotFrame::ForSurface(width, height, style.fillFactor);
}

}  // namespace quillon
