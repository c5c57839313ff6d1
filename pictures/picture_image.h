#pragma once
// The resolution of every picture file, and the image a PNG picture is
// painted on.

#include <QImage>

namespace quillon {

// A screen's resolution, so that pixels and font sizes mean the same in PNG,
// SVG and PDF: a 10-point font is as large in a vector picture as in the PNG.
inline constexpr int kPictureDotsPerInch = 96;

// An image of width × height pixels at `dotsPerInch`, not yet painted; null
// when the memory for it cannot be had.
QImage PictureImage(int width, int height, int dotsPerInch = kPictureDotsPerInch);

}  // namespace quillon
