// What every control of the window looks like right now, for a front end to draw after
// each event: one value with everything a renderer, a pointer and a screen reader need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board.h"
#include "play/accessible.h"
#include "play/control_ref.h"
#include "play/layout.h"
#include "play/pointer.h"

namespace play {

inline constexpr std::string_view WindowTitle = "ヌベリカ";

// The pointer shapes: the ordinary arrow, the game's two hands, and the two drag icons.
enum class Cursor : std::uint8_t { Arrow, ButtonHand, TileHand, TileDrag, SlotDrag };

enum class Alignment : std::uint8_t { Centre, TopLeft };

struct ControlView {
    ControlRef control;
    ControlRef container;
    Kind kind = Kind::Window;
    PixelRect pixels;  // inside the container, at the session's resolution

    std::string caption;  // UTF-8; CR LF breaks a line
    game::Colour foreColor = game::FilledInk;
    game::Colour backColor = 0;  // the high bit names a system colour
    double fontSize = 0;         // points; 0 where the control has no text
    bool bold = false;
    bool transparent = false;  // the container shows through; backColor is not painted
    bool border = false;       // a single line around the control
    Alignment alignment = Alignment::Centre;

    bool visible = true;
    bool enabled = true;
    bool pressed = false;  // a push button held down under the pointer
    Cursor cursor = Cursor::Arrow;

    Role role = Role::StaticText;
    Verdict verdict = Verdict::None;
    AccessibleText accessible;

    // Everything but the cursor and the accessible texts: what a repaint depends on.
    bool looksSameAs(const ControlView& other) const;
};

struct Snapshot {
    std::vector<ControlView> controls;  // the window first, then every row of the layout

    std::optional<ControlRef> dragged;     // the tile being dragged
    std::optional<ControlRef> picked;      // the tile picked up by a tap, waiting for a second
    Cursor pointerCursor = Cursor::Arrow;  // what the pointer shows where it is now

    std::string scoreLine;               // Label5's caption
    std::uint32_t scoreLineChanges = 0;  // counts every change: a new number is news to announce
    // The latest news besides the score line, the praise or what a hint placed, in words
    // for a screen reader; the count tells a front end that a new one came, the same words
    // again included.
    std::string announcement;
    std::uint32_t announcements = 0;

    const ControlView* find(ControlRef control) const;
};

// The cursor over a control: the button hand over the push buttons that name their own
// cursor, enabled or not; the tile hand over a name tile exactly while its pointer is the
// game's own; the arrow everywhere else, slots included.
Cursor cursorOver(const game::Form17& form, ControlRef control);
Cursor dragIconOf(ControlRef tile);

// The board as the pointer leaves it; the score-line and announcement fields are the
// caller's to fill in.
Snapshot snapshotOf(const game::Form17& form, const Geometry& geometry, const Pointer& pointer);

}  // namespace play
