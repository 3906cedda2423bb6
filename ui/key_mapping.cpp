#include "ui/key_mapping.h"

#include "game/board.h"

namespace ui {

namespace {

// X keyboard codes of the main-row keys 1 to 9 and 0, the same under X11 and Wayland
// whatever the layout. Qt reports the shifted symbol ("#" for Shift+3), so the physical
// key is what tells a shifted digit.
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

}  // namespace

std::optional<std::int16_t> gameKeyCode(const QKeyEvent& event) {
    if (event.key() == Qt::Key_F1) return game::KeyF1;
    if (event.key() == Qt::Key_F2) return game::KeyF2;
    if (event.modifiers() & Qt::KeypadModifier) {
        // With NumLock off the pad sends cursor keys, which the game ignores.
        if (const auto digit = digitOf(event.key())) return game::KeyPad0 + *digit;
        return std::nullopt;
    }
    if (const auto digit = digitOf(event.key())) return game::KeyMainRow0 + *digit;
    if (const auto digit = mainRowDigitOfScanCode(event.nativeScanCode()))
        return game::KeyMainRow0 + *digit;
    return std::nullopt;
}

std::int16_t shiftState(Qt::KeyboardModifiers modifiers) {
    std::int16_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return state;
}

}  // namespace ui
