#include "play/pointer.h"

#include "play/handlers.h"

namespace play {

namespace {

unsigned bit(MouseButton button) {
    return static_cast<unsigned>(button);
}

}  // namespace

std::optional<ControlRef> Pointer::receiver(const game::Form17& form, const Geometry& geometry,
                                            Point at) const {
    if (held_ && captured_ && isVisible(form, *captured_)) return captured_;
    return geometry.controlAt(form, at);
}

bool Pointer::move(game::Form17& form, const Geometry& geometry, Point at) {
    position_ = at;
    if (pressedButton_) overPressedButton_ = geometry.covers(*pressedButton_, at);
    // While a tile is held the game hears nothing until it is dropped.
    if (dragged_) return false;
    if (const auto control = receiver(form, geometry, at)) deliverMove(form, *control);
    return true;
}

void Pointer::press(game::Form17& form, const Geometry& geometry, Point at, MouseButton button) {
    position_ = at;
    if (!held_) {
        captured_ = geometry.controlAt(form, at);
        // A press outside the window is not the window's.
        if (!captured_) return;
    }
    held_ |= bit(button);
    const auto control = receiver(form, geometry, at);
    if (!control || button != MouseButton::Left) return;
    const game::Control* model = modelOf(form, *control);
    // Pressing on a tile in automatic drag mode picks it up at once.
    if (!dragged_ && isTile(*control) && model && model->DragMode == game::AutomaticDrag)
        dragged_ = control;
    if (takesClick(form, *control)) {
        pressedButton_ = control;
        overPressedButton_ = true;
    }
}

std::optional<ControlRef> Pointer::release(game::Form17& form, const Geometry& geometry, Point at,
                                           MouseButton button) {
    position_ = at;
    // A release of a button this window never saw pressed is not its business.
    if (!(held_ & bit(button))) return std::nullopt;
    held_ &= ~bit(button);
    std::optional<ControlRef> clicked;
    if (button == MouseButton::Left) {
        finishDrag(form, geometry, at);
        clicked = finishButtonPress(form, geometry, at);
    }
    if (!held_) captured_.reset();
    return clicked;
}

void Pointer::finishDrag(game::Form17& form, const Geometry& geometry, Point at) {
    if (!dragged_) return;
    const ControlRef source = *dragged_;
    dragged_.reset();
    dropTile(form, geometry.controlAt(form, at), source);
}

// A click needs the release over the button that was pressed, which must still take one.
std::optional<ControlRef> Pointer::finishButtonPress(game::Form17& form, const Geometry& geometry,
                                                     Point at) {
    if (!pressedButton_) return std::nullopt;
    const ControlRef button = *pressedButton_;
    pressedButton_.reset();
    overPressedButton_ = false;
    if (!geometry.covers(button, at) || !takesClick(form, button)) return std::nullopt;
    deliverClick(form, button);
    return button;
}

void Pointer::cancel() {
    held_ = 0;
    captured_.reset();
    dragged_.reset();
    pressedButton_.reset();
    overPressedButton_ = false;
}

}  // namespace play
