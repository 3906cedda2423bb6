// The Windows messages' keys as the game's keys.
#include <gtest/gtest.h>

#include "play/keys.h"
#include "win/input.h"

namespace {

using Kind = play::Key::Kind;

struct KeyCase {
    const char* what;
    WPARAM virtualKey;
    unsigned scanCode;
    Kind kind;
    int digit;
};

// The key data of a WM_KEYUP: the scan code in bits 16 to 23, the previous state and
// the transition bits set, as a release has them.
LPARAM keyData(unsigned scanCode) {
    return static_cast<LPARAM>((scanCode << 16) | (3ULL << 30) | 1);
}

TEST(KeyMappingTest, ReleasedKeysBecomeTheGamesKeys) {
    const KeyCase cases[] = {
        {"1 of the main row", '1', 0x02, Kind::MainRowDigit, 1},
        {"0 of the main row", '0', 0x0B, Kind::MainRowDigit, 0},
        // A layout whose top row gives no digit keys unshifted: the key is still the digit.
        {"the 3 key of a French layout", VK_OEM_7, 0x04, Kind::MainRowDigit, 3},
        {"3 of the keypad", VK_NUMPAD3, 0x51, Kind::KeypadDigit, 3},
        {"0 of the keypad", VK_NUMPAD0, 0x52, Kind::KeypadDigit, 0},
        {"1 of the keypad with NumLock off", VK_END, 0x4F, Kind::Other, 0},
        {"F1", VK_F1, 0x3B, Kind::F1, 0},
        {"F2", VK_F2, 0x3C, Kind::F2, 0},
        {"F3", VK_F3, 0x3D, Kind::Other, 0},
        {"a letter", 'A', 0x1E, Kind::Other, 0},
        {"Shift itself", VK_SHIFT, 0x2A, Kind::Other, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const play::Key key = win::releasedKey(c.virtualKey, keyData(c.scanCode), 5);
        EXPECT_EQ(key.kind, c.kind);
        if (c.kind == Kind::MainRowDigit || c.kind == Kind::KeypadDigit) {
            EXPECT_EQ(key.digit, c.digit);
        }
        EXPECT_EQ(key.shift, 5);
        EXPECT_FALSE(key.autoRepeat);
    }
}

TEST(KeyMappingTest, ModifiersPassAsTheKeyEventsDo) {
    EXPECT_EQ(win::shiftState(false, false, false), 0);
    EXPECT_EQ(win::shiftState(true, false, false), 1);
    EXPECT_EQ(win::shiftState(false, true, false), 2);
    EXPECT_EQ(win::shiftState(true, true, true), 7);
}

}  // namespace
