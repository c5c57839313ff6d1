#pragma once
// The colours the plot uses, as plain RGB values so that the drawing code stays
// free of any window toolkit.

#include <cstdint>

namespace quillon {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kBlue{0, 0, 255};

// The system's text colour, which a fresh surface's font starts with.
inline constexpr Color kWindowText = kBlack;

}  // namespace quillon
