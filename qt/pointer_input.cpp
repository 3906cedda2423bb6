#include "qt/pointer_input.h"

#include <QMouseEvent>
#include <QWidget>

namespace qt {

namespace {

play::MouseButton buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return play::MouseButton::Left;
        case Qt::RightButton:
            return play::MouseButton::Right;
        case Qt::MiddleButton:
            return play::MouseButton::Middle;
        default:
            return play::MouseButton::Other;
    }
}

}  // namespace

PointerInput::PointerInput(play::Session& session, QWidget& window, std::function<void()> redraw)
    : session_(session), window_(window), redraw_(std::move(redraw)) {}

void PointerInput::watch(QWidget& widget) {
    widget.setMouseTracking(true);
    widget.installEventFilter(this);
}

// Qt gives the pointer in device-independent pixels, whole ones at the start of the
// device pixel under it; the board is asked about the middle of that device pixel.
play::Point PointerInput::twipsOf(const QWidget& widget, QPointF position) const {
    const QPointF onWindow = widget.mapTo(&window_, position);
    const double half = 0.5 / window_.devicePixelRatio();
    return play::pixelsToTwips(onWindow.x() + half, onWindow.y() + half, session_.geometry().dpi());
}

bool PointerInput::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A pointer that comes onto a control is a move there, also when the control came to
    // it (a window opening under a pointer that stands still): no motion follows then.
    if (type == QEvent::Enter) {
        const auto* enter = static_cast<const QEnterEvent*>(event);
        if (session_.pointerMove(twipsOf(*static_cast<QWidget*>(watched), enter->position())))
            redraw_();
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const play::Point at = twipsOf(*static_cast<QWidget*>(watched), mouse->position());
    // A move while a tile is held changes nothing on the board: no redraw for it.
    if (type == QEvent::MouseMove) {
        if (session_.pointerMove(at)) redraw_();
        return true;
    }
    if (type == QEvent::MouseButtonRelease)
        session_.pointerRelease(at, buttonOf(mouse->button()));
    else
        session_.pointerPress(at, buttonOf(mouse->button()));
    redraw_();
    return true;
}

}  // namespace qt
