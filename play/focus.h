// Where the keyboard focus goes: along the push buttons with Tab, and, on front ends whose
// tiles take it, among the name tiles and among the slots: each array is one grid, tile i
// in column i div 5 and row i mod 5, as the window lays them out.
#pragma once

#include <cstdint>
#include <optional>

#include "game/board.h"
#include "play/control_ref.h"

namespace play {

// The next push button along FocusOrder from `from` (the one before it, going back), round
// from the last to the first, passing over the buttons that take no click; `from` itself
// where no other takes the focus.
ControlRef nextButtonFocus(const game::Form17& form, ControlRef from, bool forward);

// A name tile takes the focus while it is shown and holds a name: an emptied one has
// nothing to place. A slot takes it while shown, empty or not, as a place to put a name.
bool tileTakesFocus(const game::Form17& form, ControlRef tile);

enum class FocusStep : std::uint8_t { Up, Down, Left, Right, First, Last };

// The tile of the same array that a step leads to from `from`, passing over tiles that take
// no focus; nothing where the step leads out of the grid. Up and Down follow the indexes,
// down the first column and on into the second, as the slots count; Left and Right keep
// to the row, or else the nearest row, of the other column.
std::optional<ControlRef> focusStep(const game::Form17& form, ControlRef from, FocusStep step);

// Where a grid's focus belongs when it last stood on `remembered`: there while that tile
// takes the focus, else on the next one that does, else on the one before; nothing when no
// tile of the array takes it.
std::optional<ControlRef> focusInGrid(const game::Form17& form, ControlRef remembered);

}  // namespace play
