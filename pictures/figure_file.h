#pragma once
// A figure for a paper: the ROC picture of a run (the plot with its labels,
// points, lines, estimates and the short lines of the fits' accounts) on a
// square of paper size, whatever size the window that shows the run has.
// 図を保存 and quillon-fit --figure write it.

#include <filesystem>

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

}  // namespace quillon
