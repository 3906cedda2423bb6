// The game's colours, stored as 0x00BBGGRR, as Qt colours.
#pragma once

#include <QColor>
#include <QPalette>

#include "game/board.h"

namespace qt {

// A value with the high bit set names a system colour; the window-text colour is the
// only one the game uses, and the palette decides what it looks like.
QColor toQColor(game::Colour colour, const QPalette& palette);

}  // namespace qt
