// A caption as lines in its box: broken at each CR LF and wrapped within the width.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win {

struct CaptionLine {
    std::wstring text;
    int width = 0;  // pixels, in the font selected when the lines were made
};

// The lines of a caption in the font selected into `dc`.
std::vector<CaptionLine> captionLines(HDC dc, std::wstring_view caption, int width);

}  // namespace win
