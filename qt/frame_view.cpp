#include "qt/frame_view.h"

#include <QPainter>

namespace qt {

FrameView::FrameView(play::Role role, QWidget* parent) : QWidget(parent), AccessibleControl(role) {
    setAutoFillBackground(true);
}

// An etched line: dark, with a light line just inside it.
void FrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(box.adjusted(0, 0, -2, -2));
    painter.setPen(Qt::white);
    painter.drawRect(box.adjusted(1, 1, -1, -1));
}

}  // namespace qt
