#include "ui/picture_view.h"

#include <QPainter>

namespace ui {

PictureView::PictureView(QPixmap picture, QSize pictureSize, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), pictureSize_(pictureSize) {}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, palette().color(QPalette::Window));
    QRect target(QPoint(), pictureSize_);
    target.moveCenter(inner.center());
    painter.setClipRect(inner);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pictureSize_ != picture_.size());
    painter.drawPixmap(target, picture_);
    painter.setClipping(false);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
