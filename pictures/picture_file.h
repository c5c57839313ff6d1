#pragma once
// Pictures drawn on a Canvas, painted with Qt's GUI module (no widgets, no
// display needed on the offscreen platform) and written as PNG, SVG or PDF,
// the format chosen by the file's ending. Every picture file of the program
// is written here: the windows' saves, quillon-fit's --plot and --plot-prob.
// A QGuiApplication (or QApplication) must exist before any of these is
// called.

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>

#include "analysis/plot/plot_style.h"
#include "analysis/probability/probability_roc.h"
#include "pictures/picture_format.h"
#include "pictures/picture_painting.h"
#include "toolkit/canvas/canvas.h"

namespace quillon {

// Draws a picture of width × height pixels on the canvas it is given.
using PictureDrawing = std::function<void(Canvas& canvas, int width, int height)>;

// `draw` painted on a white image of width × height pixels at 96 dots per
// inch; a null image when it cannot be painted.
QImage PaintPicture(int width, int height, const PictureDrawing& draw);

// A white picture of width × height pixels for the file `path`, painted in
// memory in the format of the file's ending (the vector formats at the same
// dots per inch, so a font is as large as in the PNG); nothing is written
// yet. Raises InOutError for an ending that is not a picture format's, for
// SVG in a build without it and for a picture that cannot be painted.
std::unique_ptr<PicturePainting> StartPictureFile(const std::filesystem::path& path, int width, int height,
                                                  int dotsPerInch = kPictureDotsPerInch);

// Ends `painting` and replaces the file at `path` by it atomically. Raises
// InOutError with the reason ("Disk full: …", "Path not found: …") when it
// cannot be written; the file then stays byte for byte as it was.
void SavePictureFile(const std::filesystem::path& path, PicturePainting& painting);

// StartPictureFile, `draw`, SavePictureFile.
void WritePictureFile(const std::filesystem::path& path, int width, int height, const PictureDrawing& draw,
                      int dotsPerInch = kPictureDotsPerInch);

// The ROC in probability space as a picture file.
void WriteProbabilityPicture(const std::filesystem::path& path, const ProbabilityRoc& roc, int width, int height,
                             const PlotStyle& style = kScreenStyle, char decimalSeparator = '.');

}  // namespace quillon
