// Windows' mouse and key messages as the play layer's neutral input.
#pragma once

#include <windows.h>

#include <cstdint>

#include "play/keys.h"
#include "play/layout.h"
#include "play/pointer.h"

namespace win {

// The modifier keys held, as the key events pass them on: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(bool shift, bool control, bool alt);
// Read from the keyboard state of the message being handled.
std::int16_t currentShiftState();

// The key of a WM_KEYUP or WM_SYSKEYUP: its virtual key, and its key data (the scan code
// in bits 16 to 23). Windows never repeats a release: a key held down repeats presses.
play::Key releasedKey(WPARAM virtualKey, LPARAM keyData, std::int16_t shift);

// The point of the client area under the pointer, in twips: the middle of the pixel at
// (x, y) of a client area laid out at `dpi`.
play::Point pointerAt(LPARAM position, double dpi);

// The button of a WM_xBUTTONDOWN or WM_xBUTTONUP message.
play::MouseButton buttonOf(UINT message);

// Whether any mouse button is still held, after a button message with these key flags.
bool anyButtonHeld(WPARAM keyFlags);

}  // namespace win
