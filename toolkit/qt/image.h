#pragma once
// A control that shows a picture it keeps: painting the control only copies
// the picture, so covering and uncovering the window never redraws the plot,
// and resizing the control does not change the picture.

#include <QImage>
#include <QWidget>

namespace quillon {

class Image : public QWidget {
    Q_OBJECT

public:
    explicit Image(QWidget* parent = nullptr);

    // A new white picture of the control's current size; the one drawn before
    // is dropped.
    QImage& NewPicture();
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace quillon
