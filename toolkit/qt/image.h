#pragma once
// A control that shows a picture it keeps: painting the control only copies
// the picture, so covering and uncovering the window never redraws the plot,
// and resizing the control does not change the picture.
//
// The picture is shared: whoever draws on it holds it too, so a drawing still
// in progress keeps its picture even when the control is gone.

#include <QImage>
#include <QWidget>
#include <memory>

namespace quillon {

class Image : public QWidget {
    Q_OBJECT

public:
    explicit Image(QWidget* parent = nullptr);

    // A new white picture of the control's current size; the one shown
    // before is dropped.
    std::shared_ptr<QImage> NewPicture();
    std::shared_ptr<const QImage> Picture() const { return picture_; }
    // Shows nothing any more; a drawing still in progress keeps its picture.
    void DropPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<QImage> picture_;
};

}  // namespace quillon
