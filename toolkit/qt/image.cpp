#include "toolkit/qt/image.h"

#include <QPainter>
#include <QPaintEvent>

namespace quillon {

Image::Image(QWidget* parent) : QWidget(parent) {}

QImage& Image::NewPicture() {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    return picture_;
}

void Image::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace quillon
