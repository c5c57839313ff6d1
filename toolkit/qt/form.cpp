/*
 * Gives windows with fixed pixel layouts their font, buttons, shortcuts and outer size. SetBounds
 * stores the outer rectangle, and FitFrame takes the frame's thickness off it to size the client
 * area, once right away and again on each show, when the frame may have become known.
 */
#include "toolkit/qt/form.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QStringList>

namespace quillon {

QFont DesignFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixels);
    return font;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const QRect& bounds) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(bounds);
    return button;
}

void ClickOnShortcut(QPushButton* button, const QKeySequence& keys) {
    // The window is looked up now, so the button must already be inside it.
    auto* shortcut = new QShortcut(keys, button->window());
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
}

void SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) { setFont(DesignFont(kFontPixels)); }

void Form::SetBounds(int left, int top, int width, int height) {
    outerBounds_ = QRect(left, top, width, height);
    boundsSet_ = true;
    move(left, top);
    resize(width, height);
    FitFrame();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitFrame();
}

void Form::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the keypad carries KeypadModifier, which is ignored here; with Ctrl, Shift
    // or Alt the key does not count.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (enter && button && button->isEnabled() && button->window() == this) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::FitFrame() {
    // Without bounds there is nothing to fit, and a maximized or full-screen window keeps the size
    // it was given.
    if (!boundsSet_ || isMaximized() || isFullScreen()) return;
    // The client area is what is left of the outer size inside the frame.
    const QSize frame = frameGeometry().size() - geometry().size();
    // An outer size of 400 x 300 with a frame taking 8 x 30 leaves a client area of 392 x 270.
    resize(outerBounds_.size() - frame);
}

}  // namespace quillon
