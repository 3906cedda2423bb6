#include "win/win_platform.h"

#include <mmsystem.h>

#include <chrono>

#include "win/system_dlls.h"

namespace win {

void WinPlatform::reseed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double WinPlatform::draw() {
    // The top 53 bits as a fraction: never 1, which the distributions may round up to.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

void WinPlatform::beep() {
    if (!playSound_ && !soundUnavailable_) {
        playSound_ = systemFunction<PlaySoundFunction>(L"winmm.dll", "PlaySoundW");
        soundUnavailable_ = !playSound_;
    }
    // ".Default" is the scheme's "Default Beep" event: the user's choice of sound, or
    // none, holds. The game goes on while it plays.
    if (playSound_) playSound_(L".Default", nullptr, SND_ALIAS | SND_ASYNC);
}

void WinPlatform::closeWindow() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
}

}  // namespace win
