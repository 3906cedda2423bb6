// The game's platform on Windows: a clock-seeded generator, the user's "Default Beep"
// system sound, and the window it closes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>

#include "game/board.h"

namespace win {

class WinPlatform : public game::Platform {
public:
    // The window to close; set once it exists, since the window needs the platform first.
    void attach(HWND window) { window_ = window; }

    void reseed() override;
    double draw() override;
    // The sound of the user's sound scheme for "Default Beep", played while the game goes
    // on; silent where the scheme has none.
    void beep() override;
    // Asks the window to close once the handler that asks has finished.
    void closeWindow() override;

private:
    using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

    std::mt19937_64 generator_{static_cast<std::uint64_t>(GetTickCount64())};
    HWND window_ = nullptr;
    // Loaded on the first beep, which comes only at the end of a whole game.
    PlaySoundFunction playSound_ = nullptr;
    bool soundUnavailable_ = false;
};

}  // namespace win
