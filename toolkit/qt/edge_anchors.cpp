/*
 * Recomputes the geometry of each registered control when the window is resized. Stretch and
 * Follow take the control's geometry at the time of the call as its design and place it at once,
 * so they also suit a window that already differs from its designed size.
 */
#include "toolkit/qt/edge_anchors.h"

#include <QEvent>

namespace quillon {

EdgeAnchors::EdgeAnchors(Form& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

void EdgeAnchors::Stretch(QWidget* control, Qt::Orientations directions) {
    anchored_.push_back({control, control->geometry(), directions, {}});
    Place(anchored_.back());
}

void EdgeAnchors::Follow(QWidget* control, Qt::Orientations directions) {
    anchored_.push_back({control, control->geometry(), {}, directions});
    Place(anchored_.back());
}

bool EdgeAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize) {
        for (const Anchored& anchored : anchored_) Place(anchored);
    }
    return QObject::eventFilter(watched, event);
}

void EdgeAnchors::Place(const Anchored& anchored) const {
    // The QPointer turns null when the control is deleted; its entry is then skipped.
    if (!anchored.control) return;
    // The frame counts: the design gives outer sizes.
    const QSize grown = window_.frameGeometry().size() - window_.DesignedSize();
    // Starts from the designed place, not the current one, so resizes don't add up: a stretched
    // width of 100 becomes 150 in a window 50 wider.
    QRect bounds = anchored.designed;
    if (anchored.stretch & Qt::Horizontal) bounds.setWidth(bounds.width() + grown.width());
    if (anchored.stretch & Qt::Vertical) bounds.setHeight(bounds.height() + grown.height());
    if (anchored.follow & Qt::Horizontal) bounds.moveLeft(bounds.left() + grown.width());
    if (anchored.follow & Qt::Vertical) bounds.moveTop(bounds.top() + grown.height());
    anchored.control->setGeometry(bounds);
}

}  // namespace quillon
