#pragma once
// Keeps the controls of a designed window in place as the window is
// resized, as a form's anchors do: a control that follows an edge keeps its
// distance to it, and a stretched control grows with the window. The
// distances are the design's, so at the window's designed outer size every
// control stands exactly where it was placed.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include "toolkit/qt/form.h"

namespace quillon {

class EdgeAnchors : public QObject {
    Q_OBJECT

public:
    // Call once `window`'s bounds and its controls' places are set.
    explicit EdgeAnchors(Form& window);

    // `control` grows and shrinks with the window: Qt::Horizontal keeps its
    // right edge's distance to the window's, Qt::Vertical its bottom's.
    void Stretch(QWidget* control, Qt::Orientations directions);
    // `control` moves with the window's right edge (Qt::Horizontal) or
    // bottom edge (Qt::Vertical), keeping its size.
    void Follow(QWidget* control, Qt::Orientations directions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QPointer<QWidget> control;
        QRect designed;
        Qt::Orientations stretch;
        Qt::Orientations follow;
    };

    void Place(const Anchored& anchored) const;

    Form& window_;
    std::vector<Anchored> anchored_;
};

}  // namespace quillon
