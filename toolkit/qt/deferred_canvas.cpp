/*
 * Turns each drawing call into a closure that takes the canvas to draw on. The setters and shape
 * methods all funnel into Keep, which may run the closure at once on the measuring canvas and then
 * appends it to the list that ReplayOn walks. Pen, brush, font and position are not stored here as
 * state; they exist only as calls in the list, so a replay comes out right only if the order is
 * kept.
 */
#include "toolkit/qt/deferred_canvas.h"

#include <string>
#include <utility>

namespace quillon {

void DeferredCanvas::Keep(Call call, bool isFont) {
    // Runs before the move below, since a moved-from std::function must not be called.
    if (isFont || passOn_ == PassOn::Everything) call(measurer_);
    calls_.push_back(std::move(call));
}

void DeferredCanvas::SetPenWidth(int width) {
    Keep([width](Canvas& c) { c.SetPenWidth(width); }, false);
}

void DeferredCanvas::SetPenColor(Color color) {
    Keep([color](Canvas& c) { c.SetPenColor(color); }, false);
}

void DeferredCanvas::SetBrushStyle(BrushStyle style) {
    Keep([style](Canvas& c) { c.SetBrushStyle(style); }, false);
}

void DeferredCanvas::SetBrushColor(Color color) {
    Keep([color](Canvas& c) { c.SetBrushColor(color); }, false);
}

void DeferredCanvas::SetFontHeight(int pixels) {
    Keep([pixels](Canvas& c) { c.SetFontHeight(pixels); }, true);
}

void DeferredCanvas::SetFontSize(int points) {
    Keep([points](Canvas& c) { c.SetFontSize(points); }, true);
}

void DeferredCanvas::SetFontColor(Color color) {
    Keep([color](Canvas& c) { c.SetFontColor(color); }, false);
}

void DeferredCanvas::MoveTo(int x, int y) {
    Keep([x, y](Canvas& c) { c.MoveTo(x, y); }, false);
}

void DeferredCanvas::LineTo(int x, int y) {
    Keep([x, y](Canvas& c) { c.LineTo(x, y); }, false);
}

void DeferredCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Keep([=](Canvas& c) { c.Rectangle(x1, y1, x2, y2); }, false);
}

void DeferredCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Keep([=](Canvas& c) { c.Ellipse(x1, y1, x2, y2); }, false);
}

void DeferredCanvas::TextOut(int x, int y, std::string_view text) {
    // The text is copied into the closure: a string_view kept until the replay could outlive its
    // characters.
    Keep([x, y, kept = std::string(text)](Canvas& c) { c.TextOut(x, y, kept); }, false);
}

void DeferredCanvas::ReplayOn(Canvas& target) const {
    for (const Call& call : calls_) call(target);
}

}  // namespace quillon
