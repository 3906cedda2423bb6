// Which of the game's entry points each control raises.
#pragma once

#include <optional>

#include "game/board.h"
#include "play/control_ref.h"

namespace play {

// A pointer move over the control; controls without an entry point call nothing.
void deliverMove(game::Form17& form, ControlRef control);
// A tile dropped on the control: only tiles have an entry point for it.
void deliverDrop(game::Form17& form, ControlRef target, game::Control& source);
// A tile that was picked up let go over `target`: the target's DragDrop with the tile,
// where the target is a tile (the picked-up one itself included); nothing anywhere else.
// A tile hidden since it was picked up (a stage set up meanwhile) is out of play and drops
// nothing: its caption may still be a name of the stage before.
void dropTile(game::Form17& form, std::optional<ControlRef> target, ControlRef source);
// A click on a push button.
void deliverClick(game::Form17& form, ControlRef button);

}  // namespace play
