/*
 * Filters pointer events on every watched widget, looking up each widget's control in controls_.
 * Moves reach the game and then trigger a redraw. A left press on a tile starts a drag, and the
 * next left release ends it and drops the tile onto whatever tile lies under the pointer. The
 * override cursor is pushed once when a drag starts and popped in endDrag or the destructor, so
 * pushes and pops stay paired. Returning true consumes the event, while button controls get false
 * so they keep their own behaviour.
 */
#include "ui/mouse_router.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "ui/handlers.h"

namespace ui {

MouseRouter::MouseRouter(game::Form17& form, const Cursors& cursors, QWidget& window,
                         std::function<void()> redraw)
    : QObject(&window),
      form_(form),
      cursors_(cursors),
      window_(window),
      redraw_(std::move(redraw)) {}

MouseRouter::~MouseRouter() {
    // A drag still held at destruction would otherwise leave its cursor on Qt's override stack.
    if (dragged_) QApplication::restoreOverrideCursor();
}

void MouseRouter::watch(QWidget& widget, ControlRef control) {
    controls_.insert(&widget, control);
    widget.setMouseTracking(true);
    // Stops events that this filter leaves unhandled from passing up to the container widget.
    widget.setAttribute(Qt::WA_NoMousePropagation);
    widget.installEventFilter(this);
}

std::optional<ControlRef> MouseRouter::controlAt(QPoint globalPosition) const {
    const QPoint local = window_.mapFromGlobal(globalPosition);
    // A point outside the window names no control, so a drop there reaches no tile.
    if (!window_.rect().contains(local)) return std::nullopt;
    // Walks up from the deepest child under the point to the first watched ancestor, and otherwise
    // falls back to the window's own entry.
    for (QWidget* widget = window_.childAt(local); widget; widget = widget->parentWidget()) {
        const auto found = controls_.constFind(widget);
        if (found != controls_.constEnd()) return *found;
    }
    return controls_.value(&window_);
}

bool MouseRouter::eventFilter(QObject* watched, QEvent* event) {
    const auto found = controls_.constFind(watched);
    if (found == controls_.constEnd()) return false;
    const ControlRef control = *found;
    switch (event->type()) {
        case QEvent::MouseMove:
            return onMove(control);
        case QEvent::MouseButtonPress:
        // A double click counts as a press, so the second click of a fast pair can also pick up a
        // tile.
        case QEvent::MouseButtonDblClick:
            return onPress(control, static_cast<QMouseEvent*>(event)->button());
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            return onRelease(control, mouse->button(), mouse->globalPosition().toPoint());
        }
        default:
            return false;
    }
}

// Buttons keep their own handling of the pointer; everything else ends here.
bool MouseRouter::onMove(ControlRef control) {
    // While a tile is held the game hears nothing until it is dropped.
    if (dragged_) return true;
    deliverMove(form_, control);
    redraw_();
    return !isButton(control);
}

// Pressing on a tile picks it up at once.
bool MouseRouter::onPress(ControlRef control, Qt::MouseButton button) {
    if (isButton(control)) return false;
    if (!dragged_ && isTile(control) && button == Qt::LeftButton) {
        // A press during a drag keeps the original source.
        dragged_ = control;
        QApplication::setOverrideCursor(cursors_.dragging(control));
    }
    return true;
}

bool MouseRouter::onRelease(ControlRef control, Qt::MouseButton button, QPoint globalPosition) {
    if (!dragged_) return !isButton(control);
    // Releasing another button during a drag is swallowed, and the drag goes on.
    if (button != Qt::LeftButton) return true;
    const ControlRef source = *dragged_;
    // The drag is ended before the drop, so the cursor is restored whether or not a tile lies
    // under the pointer.
    endDrag();
    // Qt sends the release to the widget that received the press, so the target is found from the
    // pointer's global position instead.
    const std::optional<ControlRef> target = controlAt(globalPosition);
    if (target && isTile(*target)) deliverDrop(form_, *target, *modelOf(form_, source));
    redraw_();
    return true;
}

void MouseRouter::endDrag() {
    dragged_.reset();
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
