#include "ui/label_view.h"

#include <QPainter>

#include "ui/caption_text.h"
#include "ui/colours.h"
#include "ui/fonts.h"

namespace ui {

LabelView::LabelView(const game::Control& control, LabelLook look, double dpi, QWidget* parent)
    : QWidget(parent), control_(control), look_(look), dpi_(dpi) {}

void LabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect box = rect();
    if (!look_.transparent) painter.fillRect(box, toQColor(control_.BackColor, palette()));
    if (look_.border) {
        painter.setPen(Qt::black);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        box.adjust(1, 1, -1, -1);
    }
    const QString caption = QString::fromStdString(control_.Caption);
    const QFont font = controlFont(control_, dpi_);
    if (!layout_.fits(caption, font, box, look_.alignment))
        layout_ = layoutCaption(caption, font, box, look_.alignment);
    painter.setPen(toQColor(control_.ForeColor, palette()));
    drawCaption(painter, layout_);
}

}  // namespace ui
