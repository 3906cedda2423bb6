/*
 * In debug builds only, sends the line with a newline added to the debugger as UTF-16, and to
 * standard error as the same UTF-8 bytes; release builds do nothing.
 */
#include "win/debug_log.h"

#include <windows.h>

#include <string>

#include "win/text.h"

namespace win {

void debugLog([[maybe_unused]] std::string_view utf8Line) {
#ifndef NDEBUG
    std::string line(utf8Line);
    line += '\n';
    OutputDebugStringW(widen(line).c_str());
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    // A process may have no standard error: a null handle or INVALID_HANDLE_VALUE skips the write.
    if (error && error != INVALID_HANDLE_VALUE)
        WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
#endif
}

}  // namespace win
