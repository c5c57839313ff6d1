#pragma once
// A top-level window laid out like the window designs: outer bounds in
// pixels, controls placed at fixed positions, and the designs' window font.

#include <QFont>
#include <QKeySequence>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace quillon {

// The designs' font: "ＭＳ Ｐゴシック" where it exists, otherwise the
// metric-compatible IPAPGothic, with a character height of `pixels`.
QFont DesignFont(int pixels);

// A button with `caption` at `bounds` (left, top, width, height) of `parent`.
QPushButton* NewButton(QWidget* parent, const QString& caption, const QRect& bounds);

// Makes `keys` anywhere in the button's window click the button.
void ClickOnShortcut(QPushButton* button, const QKeySequence& keys);

// Makes Tab move through `controls` in the order given.
void SetTabOrder(std::initializer_list<QWidget*> controls);

class Form : public QWidget {
    Q_OBJECT

public:
    // Character height of the designs' window font.
    static constexpr int kFontPixels = 12;

    explicit Form(QWidget* parent = nullptr);

    // Outer position and size, frame included. Until the window manager has
    // framed the window the frame counts as zero.
    void SetBounds(int left, int top, int width, int height);
    // The outer size SetBounds gave.
    QSize DesignedSize() const { return outerBounds_.size(); }

protected:
    void showEvent(QShowEvent* event) override;
    // Enter or Return on a focused button clicks it, as Space does: outside
    // dialogs Qt's buttons leave these keys to their window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitFrame();

    QRect outerBounds_;
    bool boundsSet_ = false;
};

}  // namespace quillon
