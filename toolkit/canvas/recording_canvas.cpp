/*
 * Keeps one current state and one list of calls: setters change the state, drawing methods pass
 * their coordinates on, and both end in Record, which appends a copy of the state. Measuring reads
 * the font height from that state, so a font must be set before the text is measured. The lookups
 * at the end search the list in the order of the calls.
 */
#include "toolkit/canvas/recording_canvas.h"

#include <cmath>

#include "toolkit/errors.h"

namespace quillon {

namespace {

constexpr int kPointsPerInch = 72;

// Counts the bytes that begin a code point, so the three bytes E3 81 82 count as 1.
int CodePointCount(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        // Continuation bytes of a UTF-8 sequence start with the bits 10.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

RecordingCanvas::RecordingCanvas(int dotsPerInch) : dotsPerInch_(dotsPerInch) {}

void RecordingCanvas::SetPenWidth(int width) {
    // The state changes before Record copies it, so the recorded call already shows the new width;
    // the other setters keep the same order.
    state_.penWidth = width;
    Record(CanvasCallKind::SetPenWidth);
}

void RecordingCanvas::SetPenColor(Color color) {
    state_.penColor = color;
    Record(CanvasCallKind::SetPenColor);
}

void RecordingCanvas::SetBrushStyle(BrushStyle style) {
    state_.brushStyle = style;
    Record(CanvasCallKind::SetBrushStyle);
}

void RecordingCanvas::SetBrushColor(Color color) {
    state_.brushColor = color;
    Record(CanvasCallKind::SetBrushColor);
}

void RecordingCanvas::SetFontHeight(int pixels) {
    state_.fontHeight = pixels;
    // A size of 0 marks the height as set directly.
    state_.fontSize = 0;
    Record(CanvasCallKind::SetFontHeight);
}

void RecordingCanvas::SetFontSize(int points) {
    state_.fontSize = points;
    // Computed in double so that rounding sees the fraction: 10 points at 300 dpi are 41.67 and
    // give 42 pixels, where integer division would give 41.
    state_.fontHeight = static_cast<int>(
        std::lround(static_cast<double>(points) * dotsPerInch_ / kPointsPerInch));
    Record(CanvasCallKind::SetFontSize);
}

void RecordingCanvas::SetFontColor(Color color) {
    state_.fontColor = color;
    Record(CanvasCallKind::SetFontColor);
}

void RecordingCanvas::MoveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
    Record(CanvasCallKind::MoveTo, x, y);
}

void RecordingCanvas::LineTo(int x, int y) {
    // Recorded before the current point moves, since the call must hold the start of the line.
    Record(CanvasCallKind::LineTo, currentX_, currentY_, x, y);
    currentX_ = x;
    currentY_ = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Record(CanvasCallKind::Rectangle, x1, y1, x2, y2);
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Record(CanvasCallKind::Ellipse, x1, y1, x2, y2);
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    Record(CanvasCallKind::TextOut, x, y, 0, 0, text);
}

int RecordingCanvas::TextWidth(std::string_view text) {
    // The halving comes first, so each character has a whole width: 3 characters at height 13 take
    // 3 * 6 = 18 pixels, not 19.
    return CodePointCount(text) * (state_.fontHeight / 2);
}

int RecordingCanvas::TextHeight(std::string_view) { return state_.fontHeight; }

std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCallKind kind) const {
    std::vector<CanvasCall> result;
    for (const CanvasCall& call : calls_) {
        if (call.kind == kind) result.push_back(call);
    }
    return result;
}

// The reference points into the list of calls, so it may dangle once another call is recorded;
// CallsOf returns copies instead.
const CanvasCall& RecordingCanvas::TextStartingWith(std::string_view prefix) const {
    for (const CanvasCall& call : calls_) {
        if (call.kind == CanvasCallKind::TextOut && call.text.starts_with(prefix)) return call;
    }
    throw RangeError("no text drawn that starts with \"" + std::string(prefix) + "\"");
}

void RecordingCanvas::Record(CanvasCallKind kind, int x1, int y1, int x2, int y2,
                             std::string_view text) {
    calls_.push_back(CanvasCall{kind, x1, y1, x2, y2, std::string(text), state_});
}

}  // namespace quillon
