// The pointer as the window's controls see it: moves raise the MouseMove of the control
// under the pointer, a press on a tile in automatic drag mode picks it up and its release
// over a tile drops it there, a press and release on the same push button is a click.
// While a button is held every move goes to the control that was pressed, as a window
// system captures the mouse for it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/board.h"
#include "play/control_ref.h"
#include "play/layout.h"

namespace play {

enum class MouseButton : std::uint8_t { Left = 1, Right = 2, Middle = 4, Other = 8 };

class Pointer {
public:
    // False when a tile is being dragged: the game hears nothing and the look stays.
    bool move(game::Form17& form, const Geometry& geometry, Point at);
    void press(game::Form17& form, const Geometry& geometry, Point at, MouseButton button);
    // The push button the release clicked, if any.
    std::optional<ControlRef> release(game::Form17& form, const Geometry& geometry, Point at,
                                      MouseButton button);
    // The pointer went away without a release (a touch taken over by the system, the
    // window losing the mouse): whatever was held is let go and nothing is dropped.
    void cancel();

    // The tile being dragged.
    std::optional<ControlRef> dragged() const { return dragged_; }
    // The push button to draw pressed in: held down by the pointer, which is over it.
    std::optional<ControlRef> pressedButton() const {
        return overPressedButton_ ? pressedButton_ : std::nullopt;
    }
    // Where the pointer was last seen on the window, if anywhere.
    std::optional<Point> position() const { return position_; }

private:
    // The control a held button's events go to; a control hidden meanwhile takes nothing.
    std::optional<ControlRef> receiver(const game::Form17& form, const Geometry& geometry,
                                       Point at) const;
    void finishDrag(game::Form17& form, const Geometry& geometry, Point at);
    std::optional<ControlRef> finishButtonPress(game::Form17& form, const Geometry& geometry,
                                                Point at);

    unsigned held_ = 0;                   // the mouse buttons down, as MouseButton bits
    std::optional<ControlRef> captured_;  // pressed first while buttons are held
    std::optional<ControlRef> dragged_;
    std::optional<ControlRef> pressedButton_;
    bool overPressedButton_ = false;
    std::optional<Point> position_;
};

}  // namespace play
