/*
 * Holds the one preview picture and shows it: picture() reallocates and whitens it only when the
 * size changes, and paintEvent copies just the damaged rectangle of it onto the widget.
 */
#include "page_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace quillo {

PageImage::PageImage(QWidget* parent) : QWidget(parent) {}

QImage& PageImage::picture(int width, int height) {
    if (image_.width() != width || image_.height() != height) {
        image_ = QImage(width, height, QImage::Format_RGB32);
        image_.fill(Qt::white);
        image_.setDotsPerMeterX(qRound(114 / 0.0254));
        image_.setDotsPerMeterY(qRound(114 / 0.0254));
        setFixedSize(width, height);
    }
    return image_;
}

void PageImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

}  // namespace quillo
