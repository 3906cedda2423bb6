// The game's key codes for the keys Qt reports.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

namespace ui {

// Digits of the main row (48 to 57) whatever Shift does to them, digits of the numeric
// pad (96 to 105), F1 (112) and F2 (113); nothing for any other key.
std::optional<std::int16_t> gameKeyCode(const QKeyEvent& event);

// The Shift argument of the key events: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers);

}  // namespace ui
