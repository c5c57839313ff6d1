#pragma once
// A top-level window laid out like the window designs: outer bounds in
// pixels, controls placed at fixed positions, and the designs' window font.

#include <QFont>
#include <QRect>
#include <QWidget>

namespace quillon {

// The designs' font: "ＭＳ Ｐゴシック" where it exists, otherwise the
// metric-compatible IPAPGothic, with a character height of `pixels`.
QFont DesignFont(int pixels);

class Form : public QWidget {
    Q_OBJECT

public:
    // Character height of the designs' window font.
    static constexpr int kFontPixels = 12;

    explicit Form(QWidget* parent = nullptr);

    // Outer position and size, frame included. Until the window manager has
    // framed the window the frame counts as zero.
    void SetBounds(int left, int top, int width, int height);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitFrame();

    QRect outerBounds_;
    bool boundsSet_ = false;
};

}  // namespace quillon
