#include "qt/key_mapping.h"

#include <optional>

namespace qt {

namespace {

// X keyboard codes of the main-row keys 1 to 9 and 0, the same under X11 and Wayland
// whatever the layout.
constexpr quint32 MainRowFirstScanCode = 10;
constexpr quint32 MainRowLastScanCode = 19;

std::optional<int> digitOf(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    return std::nullopt;
}

std::optional<int> mainRowDigitOfScanCode(quint32 scanCode) {
    if (scanCode < MainRowFirstScanCode || scanCode > MainRowLastScanCode) return std::nullopt;
    return static_cast<int>((scanCode - MainRowFirstScanCode + 1) % 10);
}

// The Shift argument of the key events: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers) {
    std::int16_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return state;
}

play::Key kindAndDigit(const QKeyEvent& event) {
    using Kind = play::Key::Kind;
    if (event.key() == Qt::Key_F1) return {Kind::F1};
    if (event.key() == Qt::Key_F2) return {Kind::F2};
    if (event.modifiers() & Qt::KeypadModifier) {
        // With NumLock off the pad sends cursor keys, which the game ignores.
        if (const auto digit = digitOf(event.key())) return {Kind::KeypadDigit, *digit};
        return {};
    }
    if (const auto digit = digitOf(event.key())) return {Kind::MainRowDigit, *digit};
    if (const auto digit = mainRowDigitOfScanCode(event.nativeScanCode()))
        return {Kind::MainRowDigit, *digit};
    return {};
}

}  // namespace

play::Key keyOf(const QKeyEvent& event) {
    play::Key key = kindAndDigit(event);
    key.shift = shiftState(event.modifiers());
    key.autoRepeat = event.isAutoRepeat();
    return key;
}

}  // namespace qt
