// One game as a front end drives it: the board, where its controls lie on the surface it
// is drawn on, and the neutral input that becomes the game's events. Each input calls at
// most one of the game's handlers (which may call others); the front end then reads the
// snapshot and draws it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/board.h"
#include "play/keys.h"
#include "play/layout.h"
#include "play/pointer.h"
#include "play/snapshot.h"

namespace play {

// The two panels the game opens.
enum class Panel : std::uint8_t { Help, Version };

class Session {
public:
    // Creating the game runs Form_Load, as the window does before it is first shown.
    explicit Session(game::Platform& platform, double dpi = 96,
                     Arrangement arrangement = Arrangement::Window);

    game::Form17& form() { return form_; }
    const game::Form17& form() const { return form_; }
    const Geometry& geometry() const { return geometry_; }
    // The resolution the front end lays the window out at; points stay in twips.
    void setDpi(double dpi);
    // The controls put together anew, as a screen turned on its side asks; the game hears
    // nothing of it, and a tile held by the pointer or picked up by a tap stays so. Points
    // are read in the new arrangement from then on.
    void setArrangement(Arrangement arrangement);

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
    // On front ends whose tiles take the keyboard focus, a digit released while a shown
    // name tile or slot has it counts as with the pointer over that tile: the tile hears
    // the pointer arrive first, as it would from the mouse.
    // True only when the key reached the game's Form_KeyUp.
    bool keyRelease(const Key& key, std::optional<ControlRef> focused = std::nullopt);
    // Opens a panel as its key does, F1 or F2: for front ends with a control of their own
    // for it where a screen may have no keyboard. The opening buttons in the slots' frame
    // cannot stand in: they take clicks only once the pointer has shown them.
    bool openPanel(Panel panel);

    const Pointer& pointer() const { return pointer_; }
    Snapshot snapshot() const;

    // Where the keyboard focus belongs once the focused button is hidden or disabled: on
    // "次へ", which holds it at start, never on the next button in line, which may be
    // "終了" and end the game on the next Space. A name tile or slot that takes the focus
    // no more hands it on within its grid (focusInGrid), or to "次へ" once no tile of the
    // grid takes it: every name placed, the stage is scored and "次へ" is what comes next.
    ControlRef focusAfter(ControlRef focused) const;

private:
    // What an input may change that a screen reader should hear of besides the score line.
    struct Before {
        std::string praise;
        std::array<bool, game::TileCount> filled{};
    };
    Before before() const;
    void noteChanges(const Before& was, std::optional<ControlRef> clicked = std::nullopt);
    void noteScoreLine();
    void announce(std::string text);

    game::Form17 form_;
    Geometry geometry_;
    Pointer pointer_;
    std::optional<ControlRef> picked_;
    std::string scoreLine_;
    std::uint32_t scoreLineChanges_ = 0;
    std::string announcement_;
    std::uint32_t announcements_ = 0;
};

}  // namespace play
