// What assistive technology is told about each control: a role, a name that follows the
// board and a description, all in UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/board.h"
#include "play/control_ref.h"

namespace play {

enum class Role : std::uint8_t { Window, Grouping, StaticText, Graphic, PushButton };

// Whether a scored slot holds the right book.
enum class Verdict : std::uint8_t { None, Right, Wrong };

struct AccessibleText {
    std::string name;
    std::string description;

    friend bool operator==(const AccessibleText&, const AccessibleText&) = default;
};

Role roleOf(ControlRef control);
Verdict verdictOf(const game::Form17& form, ControlRef control);

// Name tiles read their book name, or "空き" once the name has left; slots their book
// name, or their number while empty, described by their number and, once scored, whether
// the book is right; labels and buttons their caption, each CR LF a line break; the
// picture what it shows; the frames the tiles they hold; the window nothing (its title
// speaks for it).
// A slot's verdict comes as verdictOf gives it, worked out once for the snapshot.
AccessibleText accessibleTextOf(const game::Form17& form, ControlRef control, Verdict verdict);

// What a hint button placed, for a screen reader: the button's caption, then each slot it
// filled with the book now there, 「ヒント１：1番の枠 創世記、10番の枠 サムエル記第二」.
std::string hintPlaced(const game::Form17& form, ControlRef button, std::span<const int> slots);

}  // namespace play
