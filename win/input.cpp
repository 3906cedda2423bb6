#include "win/input.h"

#include <windowsx.h>

namespace win {

namespace {

// The scan codes of the main-row keys 1 to 9 and 0, the same whatever the layout: the
// game knows those digits by the key, as Shift+3 stays 3.
constexpr unsigned MainRowFirstScanCode = 0x02;
constexpr unsigned MainRowLastScanCode = 0x0B;

unsigned scanCodeOf(LPARAM keyData) {
    return (static_cast<unsigned long long>(keyData) >> 16) & 0xFF;
}

bool isExtended(LPARAM keyData) {
    return (static_cast<unsigned long long>(keyData) >> 24) & 1;
}

play::Key kindAndDigit(WPARAM virtualKey, LPARAM keyData) {
    using Kind = play::Key::Kind;
    if (virtualKey == VK_F1) return {Kind::F1};
    if (virtualKey == VK_F2) return {Kind::F2};
    // With NumLock off the pad sends cursor keys instead, which the game ignores.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return {Kind::KeypadDigit, static_cast<int>(virtualKey - VK_NUMPAD0)};
    if (virtualKey >= '0' && virtualKey <= '9')
        return {Kind::MainRowDigit, static_cast<int>(virtualKey - '0')};
    const unsigned scanCode = scanCodeOf(keyData);
    if (!isExtended(keyData) && scanCode >= MainRowFirstScanCode && scanCode <= MainRowLastScanCode)
        return {Kind::MainRowDigit, static_cast<int>((scanCode - MainRowFirstScanCode + 1) % 10)};
    return {};
}

}  // namespace

std::int16_t shiftState(bool shift, bool control, bool alt) {
    std::int16_t state = 0;
    if (shift) state |= 1;
    if (control) state |= 2;
    if (alt) state |= 4;
    return state;
}

std::int16_t currentShiftState() {
    auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return shiftState(held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU));
}

play::Key releasedKey(WPARAM virtualKey, LPARAM keyData, std::int16_t shift) {
    play::Key key = kindAndDigit(virtualKey, keyData);
    key.shift = shift;
    return key;
}

play::Point pointerAt(LPARAM position, double dpi) {
    // Signed: while the mouse is captured the pointer may be left of or above the window.
    const int x = GET_X_LPARAM(position);
    const int y = GET_Y_LPARAM(position);
    return play::pixelsToTwips(x + 0.5, y + 0.5, dpi);
}

play::MouseButton buttonOf(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return play::MouseButton::Left;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return play::MouseButton::Right;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return play::MouseButton::Middle;
        default:
            return play::MouseButton::Other;
    }
}

bool anyButtonHeld(WPARAM keyFlags) {
    return (keyFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2)) != 0;
}

}  // namespace win
