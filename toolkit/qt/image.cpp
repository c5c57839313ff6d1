/*
 * Hands out a shared white picture as large as the control and, on a paint event, copies only the
 * exposed rectangle of it to the same place.
 */
#include "toolkit/qt/image.h"

#include <QPaintEvent>
#include <QPainter>

namespace quillon {

Image::Image(QWidget* parent) : QWidget(parent) {}

std::shared_ptr<QImage> Image::NewPicture() {
    picture_ = std::make_shared<QImage>(size(), QImage::Format_RGB32);
    picture_->fill(Qt::white);
    return picture_;
}

void Image::DropPicture() {
    picture_.reset();
    update();
}

void Image::paintEvent(QPaintEvent* event) {
    if (!picture_) return;
    QPainter painter(this);
    painter.drawImage(event->rect(), *picture_, event->rect());
}

}  // namespace quillon
