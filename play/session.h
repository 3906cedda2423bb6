// One game as a front end drives it: the board, where its controls lie on the surface it
// is drawn on, and the neutral input that becomes the game's events. Each input calls at
// most one of the game's handlers (which may call others); the front end then reads the
// snapshot and draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/board.h"
#include "play/keys.h"
#include "play/layout.h"
#include "play/pointer.h"
#include "play/snapshot.h"

namespace play {

class Session {
public:
    // Creating the game runs Form_Load, as the window does before it is first shown.
    explicit Session(game::Platform& platform, double dpi = 96);

    game::Form17& form() { return form_; }
    const game::Form17& form() const { return form_; }
    const Geometry& geometry() const { return geometry_; }
    // The resolution the front end lays the window out at; points stay in twips.
    void setDpi(double dpi);

    // False only when ignored because a tile is being dragged: nothing to redraw.
    bool pointerMove(Point at);
    void pointerPress(Point at, MouseButton button);
    void pointerRelease(Point at, MouseButton button);
    void pointerCancel();
    // A push button pressed by other means than the pointer: the keyboard on the focused
    // button, or assistive technology. Hidden and disabled buttons take no click.
    void click(ControlRef button);
    // Tap, then tap: a way in for touch screens, switches and keyboards on front ends whose
    // tiles take the focus, with no drag needed. Tapping a tile that holds a name picks it
    // up; tapping another tile drops it there just as a drag released over that tile
    // would; tapping it again, or anything that is no tile (nothing), puts it down.
    void tap(std::optional<ControlRef> control);
    std::optional<ControlRef> picked() const;
    // Key preview: every released key reaches Form_KeyUp first, before the focused button
    // sees it; a key still held down repeats releases that count for nothing.
    // True only when the key reached the game's Form_KeyUp.
    bool keyRelease(const Key& key);

    const Pointer& pointer() const { return pointer_; }
    Snapshot snapshot() const;

    // Where the keyboard focus belongs once the focused button is hidden or disabled: on
    // "次へ", which holds it at start, never on the next button in line, which may be
    // "終了" and end the game on the next Space.
    ControlRef focusAfter(ControlRef focused) const;

private:
    void noteScoreLine();

    game::Form17 form_;
    Geometry geometry_;
    Pointer pointer_;
    std::optional<ControlRef> picked_;
    std::string scoreLine_;
    std::uint32_t scoreLineChanges_ = 0;
};

}  // namespace play
