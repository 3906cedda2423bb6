#include "ui/label_view.h"

#include <QPainter>

#include "ui/colours.h"
#include "ui/fonts.h"

namespace ui {

LabelView::LabelView(double dpi, QWidget* parent) : QWidget(parent), dpi_(dpi) {}

void LabelView::setLook(const play::ControlView& look) {
    look_ = look;
    update();
}

void LabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect box = rect();
    if (!look_.transparent) painter.fillRect(box, toQColor(look_.backColor, palette()));
    if (look_.border) {
        painter.setPen(Qt::black);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        box.adjust(1, 1, -1, -1);
    }
    const QString caption = QString::fromStdString(look_.caption);
    const QFont font = controlFont(look_.fontSize, look_.bold, dpi_);
    const Qt::Alignment alignment = look_.alignment == play::Alignment::TopLeft
                                        ? Qt::AlignLeft | Qt::AlignTop
                                        : Qt::Alignment(Qt::AlignCenter);
    if (!layout_.fits(caption, font, box, alignment))
        layout_ = layoutCaption(caption, font, box, alignment);
    painter.setPen(toQColor(look_.foreColor, palette()));
    drawCaption(painter, layout_);
}

}  // namespace ui
