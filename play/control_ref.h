// Names the window's controls the way the game does: a control, or one element of a
// control array. The window background and the two frames are controls without a
// game::Control of their own.
#pragma once

#include <cstdint>

#include "game/board.h"

namespace play {

enum class ControlName {
    Form,
    Frame1,
    Frame2,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Image1,
    Command1,
    Command2,
    Command3,
    Command4,
    Command5,
    Command6,
    Command7,
    Command8,
};

struct ControlRef {
    ControlName name = ControlName::Form;
    int index = 0;  // element of Label1 or Label2; 0 elsewhere

    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

// What a control is.
enum class Kind : std::uint8_t { Window, Frame, NameTile, Slot, Label, Picture, Button };
Kind kindOf(ControlRef ref);

bool isTile(ControlRef ref);
bool isButton(ControlRef ref);

// The model's properties of a control; nullptr for the window and the frames.
game::Control* modelOf(game::Form17& form, ControlRef ref);
const game::Control* modelOf(const game::Form17& form, ControlRef ref);

// Whether a control takes a click: a push button, shown and enabled.
bool takesClick(const game::Form17& form, ControlRef ref);

}  // namespace play
