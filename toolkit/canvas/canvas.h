#pragma once
// A drawing surface in integer device pixels (x to the right, y downwards),
// reduced to what the plot needs: a pen, a brush, a font, lines, rectangles,
// ellipses and text. The plot draws only through this interface, so the same
// steps paint the screen image, a printer page, an image file or a recording
// for the tests.
//
// State and its defaults on a fresh surface: pen width 1 in kBlack, solid brush
// in kWhite, font in kWindowText, 12 pixels high.
//
// Geometry follows the usual raster conventions:
//  - Rectangle(x1, y1, x2, y2) and Ellipse(...) fill with the brush (unless its
//    style is Clear) and outline with the pen the shape whose bounding box
//    covers x1..x2-1 by y1..y2-1.
//  - MoveTo sets the current point; LineTo draws from it to (x, y) with the pen
//    and makes (x, y) the current point.
//  - TextOut draws in the font colour with the top-left corner of the text at
//    (x, y); with a solid brush the text's box is filled with the brush first.
//  - Text is UTF-8.
//  - A font height is the cell height in pixels (ascent + descent). A font size
//    is in points and becomes a character height of size × dpi / 72 pixels on
//    the device. Setting either replaces the other.
//  - TextHeight is the cell height of the current font (whatever the text);
//    TextWidth the advance of the text in the current font.
//  - DotsPerInch is the device's resolution, by which a size in points
//    (a font's, a pen's least width on paper) becomes pixels.

#include <string_view>

#include "toolkit/canvas/color.h"

namespace quillon {

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenColor(Color color) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;
    virtual void SetBrushColor(Color color) = 0;
    virtual void SetFontHeight(int pixels) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetFontColor(Color color) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    virtual int DotsPerInch() = 0;
};

}  // namespace quillon
