/*
 * Breaks a caption into lines no wider than a pixel width. It splits the caption into paragraphs
 * at CR, LF or CRLF, measures each paragraph once with GetTextExtentExPointW, and cuts where the
 * running extent passes the width. Each line is returned with its text and its width in pixels.
 */
#include "win/caption_lines.h"

#include <algorithm>

namespace win {

namespace {

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Where each character of a paragraph ends, from its start, in pixels.
std::vector<int> extentsOf(HDC dc, std::wstring_view paragraph) {
    // ends[i] is the extent of characters 0 to i, so the run from start to end-1 measures
    // ends[end-1] minus ends[start-1].
    std::vector<int> ends(paragraph.size());
    SIZE size{};
    INT fit = 0;
    GetTextExtentExPointW(dc, paragraph.data(), static_cast<int>(paragraph.size()), 0, &fit,
                          ends.data(), &size);
    return ends;
}

void wrapParagraph(HDC dc, std::wstring_view paragraph, int width,
                   std::vector<CaptionLine>& lines) {
    if (paragraph.empty()) {
        // An empty paragraph, such as the one between two line breaks, still gives one empty line.
        lines.push_back({});
        return;
    }
    const std::vector<int> ends = extentsOf(dc, paragraph);
    std::size_t start = 0;
    while (start < paragraph.size()) {
        // A line always takes at least one character, so a character wider than width still
        // advances, and a low surrogate never starts a line. With ends 10, 20, 30 and width 25,
        // the first line is two characters and 20 pixels wide, the second one character and 10
        // pixels.
        const int origin = start > 0 ? ends[start - 1] : 0;
        std::size_t end = start + 1;
        while (end < paragraph.size() &&
               (ends[end] - origin <= width || isLowSurrogate(paragraph[end])))
            ++end;
        lines.push_back(
            {std::wstring(paragraph.substr(start, end - start)), ends[end - 1] - origin});
        start = end;
    }
}

}  // namespace

std::vector<CaptionLine> captionLines(HDC dc, std::wstring_view caption, int width) {
    std::vector<CaptionLine> lines;
    if (caption.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= caption.size(); ++i) {
        if (i < caption.size() && caption[i] != L'\r' && caption[i] != L'\n') continue;
        wrapParagraph(dc, caption.substr(start, i - start), width, lines);
        // CRLF counts as one break, while a lone CR or LF each ends a paragraph. The loop runs to
        // i == size, so the last paragraph is wrapped, even the empty one after a trailing break.
        if (i + 1 < caption.size() && caption[i] == L'\r' && caption[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace win
