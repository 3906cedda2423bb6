/*
 * Translates a front end's Key into the game's key code. The two digit kinds add the digit to
 * their row's base code, and a digit outside 0 to 9 gives no code, as does any key other than F1
 * and F2.
 */
#include "play/keys.h"

#include "game/board.h"

namespace play {

std::optional<std::int16_t> gameKeyCode(const Key& key) {
    const bool digit = key.digit >= 0 && key.digit <= 9;
    switch (key.kind) {
        case Key::Kind::MainRowDigit:
            if (digit) return static_cast<std::int16_t>(game::KeyMainRow0 + key.digit);
            break;
        case Key::Kind::KeypadDigit:
            if (digit) return static_cast<std::int16_t>(game::KeyPad0 + key.digit);
            break;
        case Key::Kind::F1:
            return game::KeyF1;
        case Key::Kind::F2:
            return game::KeyF2;
        case Key::Kind::Other:
            break;
    }
    return std::nullopt;
}

}  // namespace play
