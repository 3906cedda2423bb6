/*
 * Paints a picture centred inside a one-pixel black border, on the window colour, clipped so that
 * it never covers the border. The twice-resolution picture is loaded lazily, the first time the
 * widget paints on a screen that wants it.
 */
#include "ui/picture_view.h"

#include <QPainter>

#include "ui/images.h"

namespace ui {

PictureView::PictureView(QPixmap picture, std::function<QPixmap()> sharp, QSize pictureSize,
                         QWidget* parent)
    : QWidget(parent),
      picture_(std::move(picture)),
      loadSharp_(std::move(sharp)),
      pictureSize_(pictureSize) {}

const QPixmap& PictureView::shownPicture() const {
    if (!wantsDoubleResolution(devicePixelRatio())) return picture_;
    // The loaded result is kept even when it is null, so a missing file is tried only once, and a
    // null result falls back to the ordinary picture.
    if (!sharp_) sharp_ = loadSharp_();
    return sharp_->isNull() ? picture_ : *sharp_;
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = shownPicture();
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, palette().color(QPalette::Window));
    QRect target(QPoint(), pictureSize_);
    target.moveCenter(inner.center());
    painter.setClipRect(inner);
    // Device pixels one to one where the picture fits its place; smoothed where not.
    const bool scaled = pictureSize_ != picture.deviceIndependentSize().toSize();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawPixmap(target, picture);
    painter.setClipping(false);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
