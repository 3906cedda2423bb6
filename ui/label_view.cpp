/*
 * Paints a label from its last ControlView. setLook keeps a QString copy of the caption, rebuilds
 * the font only when the size or boldness changes, and then schedules a repaint. paintEvent fills
 * the background unless the label is transparent and draws an optional black border. It then
 * reuses the cached caption layout for as long as it still fits the text box.
 */
#include "ui/label_view.h"

#include <QPainter>

#include "ui/colours.h"
#include "ui/fonts.h"

namespace ui {

LabelView::LabelView(play::Role role, double dpi, QWidget* parent)
    : QWidget(parent), AccessibleControl(role), dpi_(dpi) {}

void LabelView::setLook(const play::ControlView& look) {
    if (look.caption != look_.caption) caption_ = QString::fromStdString(look.caption);
    if (look.fontSize != look_.fontSize || look.bold != look_.bold)
        font_ = controlFont(look.fontSize, look.bold, dpi_);
    // look_ is assigned only after the comparisons above, which need the previous look.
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
        // Moves the text box inside the one-pixel border, so the caption never paints over it.
        box.adjust(1, 1, -1, -1);
    }
    const Qt::Alignment alignment = look_.alignment == play::Alignment::TopLeft
                                        ? Qt::AlignLeft | Qt::AlignTop
                                        : Qt::Alignment(Qt::AlignCenter);
    if (!layout_.fits(caption_, font_, box, alignment))
        layout_ = layoutCaption(caption_, font_, box, alignment);
    painter.setPen(toQColor(look_.foreColor, palette()));
    drawCaption(painter, layout_);
}

}  // namespace ui
