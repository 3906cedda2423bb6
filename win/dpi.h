// The window's resolution as Windows 10's per-monitor scaling gives it, with the calls
// older Windows lack looked up at run time: there the whole desktop has one resolution.
#pragma once

#include <windows.h>

namespace win {

inline constexpr UINT DefaultDpi = USER_DEFAULT_SCREEN_DPI;

// The resolution of the monitor the window is on.
UINT dpiOf(HWND window);

// The outer size of a window of this style whose client area has the given size.
SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// A system metric (icon sizes and the like) at the given resolution.
int systemMetric(int index, UINT dpi);

}  // namespace win
