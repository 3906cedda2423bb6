/*
 * Paints a push button in the classic raised style from the latest ControlView. setLook repaints
 * only when drawn_.take reports that the look changed; paintEvent fills the background, draws a
 * two-ring edge, then the caption, engraved when disabled, and a dotted focus rectangle.
 */
#include "qt/button_view.h"

#include <QPainter>

#include "qt/colours.h"
#include "qt/fonts.h"

namespace qt {

namespace {

const QColor Shadow(128, 128, 128);
const QColor DarkShadow(0, 0, 0);
const QColor Light(255, 255, 255);

void drawLines(QPainter& painter, const QRect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

ButtonView::ButtonView(double dpi, QWidget* parent) : QPushButton(parent), dpi_(dpi) {
    setAutoDefault(false);
    setDefault(false);
    // StrongFocus lets the button take the focus by both Tab and click.
    setFocusPolicy(Qt::StrongFocus);
}

void ButtonView::setLook(const play::ControlView& look) {
    if (drawn_.take(look, dpi_)) update();
}

void ButtonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(drawn_.look.backColor, palette()));
    paintEdge(painter);

    // The caption keeps 2 pixels clear of the edge and moves 1 pixel down and right while drawn
    // down.
    QRect textBox = rect().adjusted(2, 2, -2, -2);
    if (drawnDown()) textBox.translate(1, 1);
    painter.setFont(drawn_.font);
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
        painter.drawText(textBox, Qt::AlignCenter, drawn_.caption);
    } else {
        // Engraved, as a disabled caption is drawn on the classic desktop.
        painter.setPen(Light);
        // A light copy one pixel down-right under the grey one gives the engraved look.
        painter.drawText(textBox.translated(1, 1), Qt::AlignCenter, drawn_.caption);
        painter.setPen(Shadow);
        painter.drawText(textBox, Qt::AlignCenter, drawn_.caption);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

void ButtonView::paintEdge(QPainter& painter) const {
    // Two one-pixel rings, the inner one pixel inside the outer: pressed, both are dark; raised,
    // light at top-left and dark at bottom-right.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    if (drawnDown()) {
        drawLines(painter, outer, DarkShadow, DarkShadow);
        drawLines(painter, inner, Shadow, Shadow);
        return;
    }
    drawLines(painter, outer, Light, DarkShadow);
    drawLines(painter, inner, palette().color(QPalette::Midlight), Shadow);
}

}  // namespace qt
