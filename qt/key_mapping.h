// The board's keys for the keys Qt reports.
#pragma once

#include <QKeyEvent>

#include "play/keys.h"

namespace qt {

// Digits of the main row whatever Shift does to them (Qt reports the shifted symbol, "#"
// for Shift+3, so the physical key tells), digits of the numeric pad, F1 and F2.
play::Key keyOf(const QKeyEvent& event);

}  // namespace qt
