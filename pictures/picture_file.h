#pragma once
// Pictures drawn on a Canvas, painted with Qt's GUI module (no widgets, no
// display needed on the offscreen platform) and written as PNG, SVG or PDF,
// the format chosen by the file's ending. Used by the statistics window and
// by quillon-fit's --plot-prob. A QGuiApplication (or QApplication) must
// exist before any of these is called.

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>

#include "analysis/plot/plot_style.h"
#include "analysis/probability/probability_roc.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

enum class PictureFormat { Png, Svg, Pdf };

// The format of `path` by its ending ".png", ".svg" or ".pdf" in any case;
// none for any other ending.
std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& path);

// Whether this build can write SVG (it needs Qt's SVG module, which is
// optional).
bool SvgPicturesAvailable();

// The format of `path` when this build can write it: none for an unknown
// ending, and none for ".svg" in a build without SVG.
std::optional<PictureFormat> WritablePictureFormatOf(const std::filesystem::path& path);

// Draws a picture of width × height pixels on the canvas it is given.
using PictureDrawing = std::function<void(Canvas& canvas, int width, int height)>;

// `draw` painted on a white image of width × height pixels at 96 dots per inch.
QImage PaintPicture(int width, int height, const PictureDrawing& draw);

// Paints `draw` on a white surface of width × height pixels in the format of
// the file's ending (the vector formats at 96 dots per inch, so a font is as
// large as in the PNG) and replaces the file atomically. Raises InOutError
// for an ending that is not a picture format's, for SVG in a build without
// it, for a picture that cannot be painted and for a file that cannot be
// written (which then stays as it was).
void WritePictureFile(const std::filesystem::path& path, int width, int height, const PictureDrawing& draw);

// The ROC in probability space as a picture file.
void WriteProbabilityPicture(const std::filesystem::path& path, const ProbabilityRoc& roc, int width, int height,
                             const PlotStyle& style = kScreenStyle, char decimalSeparator = '.');

}  // namespace quillon
