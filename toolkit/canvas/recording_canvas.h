#pragma once
// A Canvas that draws nothing and remembers every state change and every
// drawing call, each with the full pen/brush/font state in force after it, so
// tests can check coordinates, order and style of what a drawing step did.
//
// Its text metric is fixed and simple, so tests can predict positions that
// depend on measured text: the cell height is the font's pixel height (a height
// set directly, or size × dotsPerInch / 72 rounded for a size in points), and
// every character (UTF-8 code point) is half that height wide, rounded down.
// Measuring (TextWidth, TextHeight) is not recorded.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/canvas/canvas.h"

namespace quillon {

struct CanvasState {
    int penWidth = 1;
    Color penColor = kBlack;
    BrushStyle brushStyle = BrushStyle::Solid;
    Color brushColor = kWhite;
    int fontHeight = 12;  // cell height in pixels, also when the font was set by size
    int fontSize = 0;     // points, when the font was last set by size; 0 otherwise
    Color fontColor = kWindowText;
};

enum class CanvasCallKind {
    SetPenWidth,
    SetPenColor,
    SetBrushStyle,
    SetBrushColor,
    SetFontHeight,
    SetFontSize,
    SetFontColor,
    MoveTo,
    LineTo,
    Rectangle,
    Ellipse,
    TextOut,
};

struct CanvasCall {
    CanvasCallKind kind;
    // MoveTo, TextOut: (x1, y1). LineTo: from the current point (x1, y1) to
    // (x2, y2). Rectangle, Ellipse: the corners as passed. Setters: unused.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string text;    // TextOut only
    CanvasState state;   // after the call
};

class RecordingCanvas : public Canvas {
public:
    static constexpr int kDefaultDotsPerInch = 96;

    explicit RecordingCanvas(int dotsPerInch = kDefaultDotsPerInch);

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
    int DotsPerInch() override { return dotsPerInch_; }

    const std::vector<CanvasCall>& Calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<CanvasCall> CallsOf(CanvasCallKind kind) const;
    // The first TextOut whose text starts with `prefix`; RangeError if none.
    const CanvasCall& TextStartingWith(std::string_view prefix) const;
    const CanvasState& State() const { return state_; }

private:
    void Record(CanvasCallKind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0,
                std::string_view text = {});

    int dotsPerInch_;
    CanvasState state_;
    int currentX_ = 0;
    int currentY_ = 0;
    std::vector<CanvasCall> calls_;
};

}  // namespace quillon
