// Which of the game's entry points each control raises.
#pragma once

#include "game/board.h"
#include "play/control_ref.h"

namespace play {

// A pointer move over the control; controls without an entry point call nothing.
void deliverMove(game::Form17& form, ControlRef control);
// A tile dropped on the control: only tiles have an entry point for it.
void deliverDrop(game::Form17& form, ControlRef target, game::Control& source);
// A click on a push button.
void deliverClick(game::Form17& form, ControlRef button);

}  // namespace play
