/*
 * Paints shapes and text through a QPainter that someone else has begun. The setters only record
 * pen, brush and font values; the painter receives them when something is drawn. Lines, rectangles
 * and ellipses load the recorded pen and brush through UseShapeTools, while TextOut sets up its
 * own tools. MoveTo and LineTo share the current point, so a polyline is one MoveTo followed by
 * LineTo calls.
 */
#include "toolkit/qt/painter_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QString>

#include "toolkit/qt/font_cell_height.h"
#include "toolkit/qt/form.h"

namespace quillon {

namespace {

// The font a fresh surface starts with, by cell height.
constexpr int kDefaultFontHeight = 12;

constexpr int kPointsPerInch = 72;

QColor ToQColor(Color color) { return QColor(color.red, color.green, color.blue); }

QString ToQString(std::string_view text) {
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The box whose outline runs along x1..x2-1 and y1..y2-1 (QRect's width and
// height count pixels between the outline's first and last column).
QRect ShapeBox(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, TextDrawing textDrawing)
    : painter_(painter), textDrawing_(textDrawing), fontColor_(ToQColor(kWindowText)) {
    font_ = WithCellHeight(DesignFont(kDefaultFontHeight), kDefaultFontHeight);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterCanvas::SetPenWidth(int width) { penWidth_ = width; }

void PainterCanvas::SetPenColor(Color color) { penColor_ = ToQColor(color); }

void PainterCanvas::SetBrushStyle(BrushStyle style) { brushStyle_ = style; }

void PainterCanvas::SetBrushColor(Color color) { brushColor_ = ToQColor(color); }

void PainterCanvas::SetFontHeight(int pixels) { font_ = WithCellHeight(font_, pixels); }

// Sets the pixel size of the font, whereas SetFontHeight sets its cell height. Adding half of 72
// before the division does the rounding: 9 points at 100 dpi give (900 + 36) / 72 = 13.
void PainterCanvas::SetFontSize(int points) {
    // Rounded to the nearest pixel, halves away from zero.
    font_.setPixelSize((points * DotsPerInch() + kPointsPerInch / 2) / kPointsPerInch);
}

void PainterCanvas::SetFontColor(Color color) { fontColor_ = ToQColor(color); }

void PainterCanvas::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void PainterCanvas::LineTo(int x, int y) {
    UseShapeTools();
    const QPoint end(x, y);
    painter_.drawLine(current_, end);
    current_ = end;
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    UseShapeTools();
    // Rectangle(0, 0, 10, 5) becomes a QRect 9 wide and 4 high, whose one-pixel outline covers
    // columns 0 to 9 and rows 0 to 4.
    painter_.drawRect(ShapeBox(x1, y1, x2, y2));
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    UseShapeTools();
    painter_.drawEllipse(ShapeBox(x1, y1, x2, y2));
}

void PainterCanvas::TextOut(int x, int y, std::string_view text) {
    const QString qtext = ToQString(text);
    const QFontMetrics metrics(font_, painter_.device());
    // Only a solid brush paints a background; otherwise the text goes over what is already there.
    if (brushStyle_ == BrushStyle::Solid) {
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()),
                          brushColor_);
    }
    // Callers give the top of the text, but Qt places text by its baseline: with y = 100 and an
    // ascent of 10 the baseline is at 110.
    const QPoint baseline(x, y + metrics.ascent());
    if (textDrawing_ == TextDrawing::Outlines) {
        QPainterPath outlines;
        outlines.addText(baseline, font_, qtext);
        painter_.fillPath(outlines, fontColor_);
        return;
    }
    painter_.setFont(font_);
    painter_.setPen(QPen(fontColor_));
    painter_.drawText(baseline, qtext);
}

int PainterCanvas::TextWidth(std::string_view text) {
    return QFontMetrics(font_, painter_.device()).horizontalAdvance(ToQString(text));
}

// The height is that of one line in the current font, so the text itself does not matter.
int PainterCanvas::TextHeight(std::string_view) {
    return QFontMetrics(font_, painter_.device()).height();
}

int PainterCanvas::DotsPerInch() { return painter_.device()->logicalDpiY(); }

// Must run before each shape, because TextOut leaves its own pen on the painter.
void PainterCanvas::UseShapeTools() {
    // Thick lines end and join round, as the platform's geometric pens do.
    painter_.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (brushStyle_ == BrushStyle::Solid) {
        painter_.setBrush(brushColor_);
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
}

}  // namespace quillon
