#pragma once
// The picture of a run that has ended, drawn again from what it found, on a
// surface of any size and in any style: the window drawn for its new size,
// the figures. The same steps as the run's own drawing, so the picture is
// the one the run drew on a surface of that size.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/plot/plot_style.h"
#include "analysis/run/analysis_run.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// The short lines of one fit's account on the picture, each led by the
// model's name ("Unequal variance: The model is not identifiable ... …").
std::vector<std::string> AccountLines(BinormalVariant variant, const FitOutcome& fit, PatternWriter language);

// Why a run stopped, as one line on the picture.
std::string RunErrorLine(const RunError& error, PatternWriter language);

// The style of the picture of a table of `rows`: a table too long for any
// fit gets no criterion lists, so none are laid out or said to be left out.
PlotStyle RunPictureStyle(const PlotStyle& style, int rows);

// Draws `run` on a surface of width × height pixels; nothing for a run that
// never began to draw (an invalid table).
void DrawRunPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const RunResult& run,
                    std::string_view heading = {});

}  // namespace quillon
