/*
 * Paints a label or tile from the look it last took: the background unless transparent, an
 * optional black border, then the caption, whose layout is kept until it no longer fits.
 */
#include "qt/label_view.h"

#include <QPainter>

#include "qt/colours.h"
#include "qt/fonts.h"

namespace qt {

LabelView::LabelView(play::Role role, double dpi, QWidget* parent)
    : QWidget(parent), AccessibleControl(role), dpi_(dpi) {}

void LabelView::setLook(const play::ControlView& look) {
    // Repaints only when take reports that the look changed.
    if (drawn_.take(look, dpi_)) update();
}

void LabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect box = rect();
    if (!drawn_.look.transparent) painter.fillRect(box, toQColor(drawn_.look.backColor, palette()));
    if (drawn_.look.border) {
        painter.setPen(Qt::black);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        // The caption box shrinks by the border's pixel on each side, so the text never covers it.
        box.adjust(1, 1, -1, -1);
    }
    const Qt::Alignment alignment = drawn_.look.alignment == play::Alignment::TopLeft
                                        ? Qt::AlignLeft | Qt::AlignTop
                                        : Qt::Alignment(Qt::AlignCenter);
    if (!layout_.fits(drawn_.caption, drawn_.font, box, alignment))
        layout_ = layoutCaption(drawn_.caption, drawn_.font, box, alignment);
    painter.setPen(toQColor(drawn_.look.foreColor, palette()));
    drawCaption(painter, layout_);
}

}  // namespace qt
