// The keyboard focus among the push buttons, moved with Tab and Shift+Tab along the
// window's focus order, passing over the buttons that take no click.
#pragma once

#include "game/board.h"
#include "play/control_ref.h"

namespace win {

// The next button along the focus order from `from` (the one before it, going back),
// round from the last to the first; `from` itself where no other takes the focus.
play::ControlRef nextFocus(const game::Form17& form, play::ControlRef from, bool forward);

}  // namespace win
