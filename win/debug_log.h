// Notes for the developer, in debug builds only: to the debugger, and to the standard
// error stream where the program has one (under wine, the terminal it was started from).
#pragma once

#include <string_view>

namespace win {

void debugLog(std::string_view utf8Line);

}  // namespace win
