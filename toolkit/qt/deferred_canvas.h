#pragma once
// A canvas that only records: every drawing call is kept and painted later,
// in order, on another canvas by ReplayOn. Text is measured at once by a
// measuring canvas that gets the same font settings, so
// positions that depend on measured text come out as on the final device.
//
// The printed page uses it: the whole run is drawn here first, and the print
// job is started only when the run has finished, so a run that fails part way
// never sends a half page.

#include <functional>
#include <vector>

#include "toolkit/canvas/canvas.h"

namespace quillon {

class DeferredCanvas : public Canvas {
public:
    // `measurer` must outlive the recording (not the replay).
    explicit DeferredCanvas(Canvas& measurer) : measurer_(measurer) {}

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

    // Paints every recorded call on `target`, in the order they were made.
    void ReplayOn(Canvas& target) const;

private:
    using Call = std::function<void(Canvas&)>;
    // Records `call`; font settings also go to the measurer.
    void Keep(Call call, bool measurerToo);

    Canvas& measurer_;
    std::vector<Call> calls_;
};

}  // namespace quillon
