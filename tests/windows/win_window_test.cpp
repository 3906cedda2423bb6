// The game window itself, made in the test's process: laid out again when Windows moves
// it to a monitor of another resolution.
#include <gtest/gtest.h>

#include "scripted_platform.h"
#include "win/game_window.h"

namespace {

SIZE clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

TEST(GameWindowTest, LaysItselfOutAgainAtAMonitorsNewResolution) {
    testing_support::ScriptedPlatform platform;
    win::GameWindow window(GetModuleHandleW(nullptr), platform);
    window.showCentred(SW_SHOWNOACTIVATE);
    const SIZE before = clientSize(window.handle());
    EXPECT_EQ(before.cx, 443);
    EXPECT_EQ(before.cy, 325);
    // As Windows tells a per-monitor aware window that it now lies on a 192 dpi monitor.
    RECT suggested{100, 100, 1000, 800};
    SendMessageW(window.handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    const SIZE after = clientSize(window.handle());
    EXPECT_EQ(after.cx, 886);
    EXPECT_EQ(after.cy, 650);
    RECT placed{};
    GetWindowRect(window.handle(), &placed);
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.top, 100);
}

}  // namespace
