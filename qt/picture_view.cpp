/*
 * Draws a picture centred inside a one-pixel black border, loading each pixmap through its loader
 * when first needed and keeping it for later paints.
 */
#include "qt/picture_view.h"

#include <QPainter>

#include "qt/images.h"

namespace qt {

PictureView::PictureView(play::Role role, std::function<QPixmap()> picture,
                         std::function<QPixmap()> sharp, QSize pictureSize, QWidget* parent)
    : QWidget(parent),
      AccessibleControl(role),
      loadPicture_(std::move(picture)),
      loadSharp_(std::move(sharp)),
      pictureSize_(pictureSize) {}

const QPixmap& PictureView::shownPicture() const {
    if (wantsDoubleResolution(devicePixelRatio())) {
        // A null sharp pixmap stays cached, so its loader is not tried again and the plain picture
        // is used.
        if (!sharp_) sharp_ = loadSharp_();
        if (!sharp_->isNull()) return *sharp_;
    }
    if (!picture_) picture_ = loadPicture_();
    return *picture_;
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = shownPicture();
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, palette().color(QPalette::Window));
    QRect target(QPoint(), pictureSize_);
    target.moveCenter(inner.center());
    // The target may be larger than the inner area; the clip keeps it off the border.
    painter.setClipRect(inner);
    // Device pixels one to one where the picture fits its place; smoothed where not.
    const bool scaled = pictureSize_ != picture.deviceIndependentSize().toSize();
    // A 200 by 160 sharp pixmap at ratio 2 measures 100 by 80, so a pictureSize of 100 by 80 draws
    // unsmoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawPixmap(target, picture);
    painter.setClipping(false);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qt
