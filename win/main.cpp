// Start-up: the window's creation runs Form_Load; then it opens centred, the focus on
// "次へ", and the game reacts to messages until the window closes.
#include <windows.h>

#include "win/game_window.h"
#include "win/win_platform.h"

// The parameters keep the names Windows' own declaration gives them.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int nShowCmd) {
    win::WinPlatform platform;
    win::GameWindow window(hInstance, platform);
    platform.attach(window.handle());
    window.showCentred(nShowCmd);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}
