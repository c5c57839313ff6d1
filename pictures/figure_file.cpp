/*
 * Both figures go through WritePictureFile on the same square, whose side FigureSidePixels derives
 * from the paper size and the resolution.
 */
#include "pictures/figure_file.h"

#include <cmath>

#include "analysis/probability/probability_roc_drawing.h"
#include "analysis/run/run_picture.h"
#include "pictures/picture_file.h"

namespace quillon {
namespace {

constexpr double kCentimetresPerInch = 2.54;

}  // namespace

int FigureSidePixels() {
    // 12 / 2.54 × 300 = 1417.3, rounded to 1417 pixels.
    return static_cast<int>(std::lround(kFigureSideCentimetres / kCentimetresPerInch * kFigureDotsPerInch));
}

void WriteFigureFile(const std::filesystem::path& path, const RunResult& run) {
    const int side = FigureSidePixels();
    // The resolution must go along with the side: at the default 96 dots per inch, 1417 pixels
    // would come out about 37.5 cm wide.
    WritePictureFile(
        path, side, side,
        [&run](Canvas& canvas, int width, int height) { DrawRunPicture(canvas, kFigureStyle, width, height, run); },
        kFigureDotsPerInch);
}

void WriteProbabilityFigureFile(const std::filesystem::path& path, const ProbabilityRoc& roc, char decimalSeparator) {
    const int side = FigureSidePixels();
    WritePictureFile(
        path, side, side,
        [&](Canvas& canvas, int width, int height) {
            DrawProbabilityRoc(canvas, kFigureStyle, width, height, roc, decimalSeparator);
        },
        kFigureDotsPerInch);
}

}  // namespace quillon
