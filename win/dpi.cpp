/*
 * Gives a window's resolution, its outer frame size and system metrics at a resolution. Each
 * function calls the per-monitor user32 function where systemFunction finds it, and otherwise
 * falls back to the older desktop-wide call. Each entry point is looked up once, in a
 * function-local static, and reused on later calls.
 */
#include "win/dpi.h"

#include "win/system_dlls.h"

namespace win {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

// The desktop's one resolution, on Windows before 10.
UINT desktopDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    // A failed GetDC or a zero reading gives DefaultDpi, so the result is never zero.
    return dpi > 0 ? static_cast<UINT>(dpi) : DefaultDpi;
}

}  // namespace

UINT dpiOf(HWND window) {
    static const auto forWindow =
        systemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (forWindow && window) {
        // GetDpiForWindow gives 0 for a window it cannot read; that also falls back to the
        // desktop's resolution.
        if (const UINT dpi = forWindow(window)) return dpi;
    }
    return desktopDpi();
}

SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi =
        systemFunction<AdjustWindowRectExForDpiFunction>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT frame{0, 0, client.cx, client.cy};
    // Where the per-DPI call is missing or fails, the frame is measured at the desktop's
    // resolution instead.
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

int systemMetric(int index, UINT dpi) {
    static const auto forDpi =
        systemFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    if (forDpi) return forDpi(index, dpi);
    // The old call answers at the desktop's resolution and is scaled to `dpi`: 32 at a desktop of
    // 96, asked for 144, gives 48.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(desktopDpi()));
}

}  // namespace win
