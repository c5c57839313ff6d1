#pragma once
// The least type the picture writes in: below it a text is shrunk no further
// (the account's lines) or not written at all (the criterion lists).

#include "toolkit/canvas/canvas.h"

namespace quillon {

// 6 points: the small print of a paper's figure, still read without a glass.
inline constexpr int kReadableTypePoints = 6;

// That size in the canvas's pixels.
int ReadableTypePixels(Canvas& canvas);

}  // namespace quillon
