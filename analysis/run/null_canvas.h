#pragma once
// A canvas that draws nothing and measures every text as empty. A run without
// a picture (the command line without --plot) draws on it, so it goes through
// the very same steps, and meets the same failures, as a run with one.

#include "toolkit/canvas/canvas.h"

namespace quillon {

class NullCanvas : public Canvas {
public:
    void SetPenWidth(int) override {}
    void SetPenColor(Color) override {}
    void SetBrushStyle(BrushStyle) override {}
    void SetBrushColor(Color) override {}
    void SetFontHeight(int) override {}
    void SetFontSize(int) override {}
    void SetFontColor(Color) override {}

    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int, int, std::string_view) override {}

    int TextWidth(std::string_view) override { return 0; }
    int TextHeight(std::string_view) override { return 0; }
    int DotsPerInch() override { return kDotsPerInch; }

private:
    // A screen's, so pens keep their pixel widths.
    static constexpr int kDotsPerInch = 96;
};

}  // namespace quillon
