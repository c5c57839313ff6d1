#pragma once
// A rectangle of surface pixels that something drawn covers, to tell
// whether two parts of a picture would overlap.

namespace quillon {

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;   // just past the last column
    int bottom = 0;  // just past the last row

    bool Overlaps(const PixelBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

}  // namespace quillon
