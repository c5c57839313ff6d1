#pragma once
// A canvas that records: every drawing call is kept and painted later, in
// order, on another canvas by ReplayOn. Text is measured at once by the
// canvas it is made with, which gets the same font settings, so positions
// that depend on measured text come out as on the final device.
//
// The printed page uses it to record only: the whole run is drawn here first,
// and the print job is started only when the run has finished, so a run that
// fails part way never sends a half page. The result window uses it to draw
// at once on its picture and keep the calls, so the same picture can be
// painted again into a file.

#include <functional>
#include <vector>

#include "toolkit/canvas/canvas.h"

namespace quillon {

// What a DeferredCanvas passes on at once to the canvas it is made with.
enum class PassOn {
    Fonts,       // the font settings only, so that it measures text
    Everything,  // every call: it draws the picture while it is recorded
};

class DeferredCanvas : public Canvas {
public:
    // `measurer` must outlive the recording (not the replay).
    explicit DeferredCanvas(Canvas& measurer, PassOn passOn = PassOn::Fonts) : measurer_(measurer), passOn_(passOn) {}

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

    int TextWidth(std::string_view text) override { return measurer_.TextWidth(text); }
    int TextHeight(std::string_view text) override { return measurer_.TextHeight(text); }
    int DotsPerInch() override { return measurer_.DotsPerInch(); }

    // Paints every recorded call on `target`, in the order they were made.
    void ReplayOn(Canvas& target) const;

private:
    using Call = std::function<void(Canvas&)>;
    // Records `call`; font settings (`isFont`) also go to the measurer, and
    // with PassOn::Everything every call does.
    void Keep(Call call, bool isFont);

    Canvas& measurer_;
    PassOn passOn_;
    std::vector<Call> calls_;
};

}  // namespace quillon
