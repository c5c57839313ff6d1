#pragma once
// The Canvas of the plot painted with a QPainter, on whatever device the painter
// is active: the result window's QImage, a printer page, a PNG image or a PDF
// writer. Text uses "ＭＳ Ｐゴシック" where installed, else IPA P Gothic.
//
// Font sizes in points become pixels at the device's logical resolution, so a
// 10-point font is 13 pixels high on a 96 dpi image and 83 on a 600 dpi page.
// Shapes are drawn without antialiasing, so pixel positions are exact.
// Text can be drawn as the outlines of its glyphs, for a file that other
// programs render: they then need none of our fonts, and take no wider one
// in its place.

#include <QColor>
#include <QFont>
#include <QPoint>

#include "toolkit/canvas/canvas.h"

class QPainter;

namespace quillon {

enum class TextDrawing {
    Glyphs,    // as text, in the font
    Outlines,  // as filled outlines of the font's glyphs
};

class PainterCanvas : public Canvas {
public:
    // `painter` must be active (begun on its device) for as long as this
    // canvas is used; the canvas sets its pen, brush and font as it draws.
    explicit PainterCanvas(QPainter& painter, TextDrawing textDrawing = TextDrawing::Glyphs);

    void SetPenWidth(int width) override;
    void SetPenColor(Color color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetBrushColor(Color color) override;
    void SetFontHeight(int pixels) override;
    void SetFontSize(int points) override;
    void SetFontColor(Color color) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    int DotsPerInch() override;

private:
    // Pen and brush of the shapes, from the current state.
    void UseShapeTools();

    QPainter& painter_;
    TextDrawing textDrawing_;
    int penWidth_ = 1;
    QColor penColor_ = Qt::black;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QColor brushColor_ = Qt::white;
    QFont font_;
    QColor fontColor_;
    QPoint current_;
};

}  // namespace quillon
