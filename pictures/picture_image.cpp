/*
 * Allocates a pixel image and records its resolution in it.
 */
#include "pictures/picture_image.h"

namespace quillon {
namespace {

constexpr double kMetresPerInch = 0.0254;

}  // namespace

QImage PictureImage(int width, int height, int dotsPerInch) {
    QImage image(width, height, QImage::Format_RGB32);
    // Qt keeps whole dots per metre: 96 / 0.0254 = 3779.53 becomes 3780.
    const int dotsPerMetre = qRound(dotsPerInch / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

}  // namespace quillon
