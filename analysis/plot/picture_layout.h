#pragma once
// Where the parts of the ROC picture go on a surface: the plot centred as
// designed, unless the criterion lists or the heading line would overlap it;
// then the plot takes the column right of the lists and below the heading.
// Lists that would be written smaller than the readable type are left out,
// and one line in their place says so.

#include <string_view>

#include "analysis/plot/plot_frame.h"
#include "analysis/plot/plot_style.h"
#include "model/fit_data.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

struct PictureLayout {
    PlotFrame frame;             // ranges enclosing the data's deviates
    int criteriaFontPixels = 0;  // the criterion lines' font (0: 10 points)
    bool criteriaListed = true;  // false: CriteriaNotListedLine stands in their place
};

// The layout for `data` on a surface of width × height pixels with a heading
// line `heading` at the top left (none when empty). Measures text, so it
// leaves the canvas's font changed.
PictureLayout LayOutPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const FitData& data,
                            std::string_view heading);

}  // namespace quillon
