// Text crosses into Windows as UTF-16 and comes back as UTF-8, the game's own encoding.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace win
