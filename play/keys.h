// Keys as any front end can name them. The game knows the digits of the main row by the
// physical key, so that Shift+3 is still 3, the digits of the numeric pad only while they
// are digits (with NumLock off the pad sends cursor keys), and F1 and F2.
#pragma once

#include <cstdint>
#include <optional>

namespace play {

struct Key {
    enum class Kind : std::uint8_t { MainRowDigit, KeypadDigit, F1, F2, Other };

    Kind kind = Kind::Other;
    int digit = 0;            // 0 to 9, for the two digit kinds
    std::int16_t shift = 0;   // as the key events pass it: 1 Shift, 2 Ctrl, 4 Alt
    bool autoRepeat = false;  // a release sent while the key is held down
};

// The game's key code: 48 to 57, 96 to 105, 112, 113; nothing for any other key.
std::optional<std::int16_t> gameKeyCode(const Key& key);

}  // namespace play
