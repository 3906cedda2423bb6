// Draws the board's snapshot with GDI, each control as its kind looks: the window and the
// frames, the tiles and labels with their captions, the push buttons, the picture.
#pragma once

#include <windows.h>

#include <optional>

#include "play/layout.h"
#include "play/snapshot.h"
#include "win/fonts.h"
#include "win/images.h"

namespace win {

struct PaintTools {
    const play::Geometry& geometry;
    Fonts& fonts;
    const Images& images;
    // The button with the keyboard focus, drawn with its dotted ring while the window has
    // the focus; and a button held down by the keyboard, drawn pressed in.
    std::optional<play::ControlRef> focusRing;
    std::optional<play::ControlRef> keyPressed;
};

// Paints the whole client area, from the bottom of the stacking order up.
void paintBoard(HDC dc, const play::Snapshot& shot, const PaintTools& tools);

// The colour to draw a game colour in: the high bit names a system colour by its index.
COLORREF colourOf(game::Colour colour);

}  // namespace win
