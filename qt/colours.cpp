/*
 * Converts the game's colour values to Qt colours, sending flagged system colours to the palette.
 */
#include "qt/colours.h"

namespace qt {

namespace {

constexpr game::Colour SystemColourBit = 0x80000000;

}  // namespace

QColor toQColor(game::Colour colour, const QPalette& palette) {
    if (colour & SystemColourBit) return palette.color(QPalette::WindowText);
    // The low byte is red: 0x00FF8000 gives red 0, green 0x80, blue 0xFF.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace qt
