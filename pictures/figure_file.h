#pragma once
// A figure for a paper: the ROC picture of a run (the plot with its labels,
// points, lines, estimates and the short lines of the fits' accounts) on a
// square of paper size, whatever size the window that shows the run has.
// 図を保存 and quillon-fit --figure write it. The ROC in probability space of
// the statistics window has a figure of the same size.

#include <filesystem>

#include "analysis/probability/probability_roc.h"
#include "analysis/run/analysis_run.h"

namespace quillon {

// 12 × 12 cm, at 300 dots per inch in a PNG; a PDF or SVG figure has the
// same size in points (340 × 340).
inline constexpr double kFigureSideCentimetres = 12.0;
inline constexpr int kFigureDotsPerInch = 300;

// The figure's side in pixels at kFigureDotsPerInch: 1417.
int FigureSidePixels();

// Writes the figure of `run` to `path` in the format of its ending, as
// WritePictureFile does.
void WriteFigureFile(const std::filesystem::path& path, const RunResult& run);

// Writes the figure of the ROC in probability space in the same way, with
// the page's pens.
void WriteProbabilityFigureFile(const std::filesystem::path& path, const ProbabilityRoc& roc,
                                char decimalSeparator = '.');

}  // namespace quillon
