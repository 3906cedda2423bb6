/*
 * Picks a Japanese face that the system has, and makes and caches GDI fonts of it, one per point
 * size and weight. Text is measured in one large reference font, and the results are scaled to any
 * pixel size, so they avoid GDI's per-size rounding. In captionLines, play::breakCaption decides
 * the breaks using Fonts::advance. The units it measured are then replayed to build each line's
 * UTF-16 text with pixel advances. Fonts::set stores the face and resolution that get and advance
 * use, and changing either one deletes every cached font and advance.
 */
#include "win/fonts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "play/caption_breaks.h"
#include "win/text.h"

namespace win {

namespace {

constexpr double PointsPerInch = 72;
// Large enough that the design's advances come out in whole pixels: the faces the game
// asks for have 1024 or 2048 units to the em, and full-width characters a whole em.
constexpr int ReferenceEm = 2048;

// Returning 0 stops the enumeration at the first match; the flag passed through lParam records
// that there was one.
int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool hasJapaneseFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    // At most LF_FACESIZE-1 characters are copied, so the zeroed LOGFONTW keeps the name
    // terminated.
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

HFONT makeFont(const std::wstring& face, int pixelSize, bool bold) {
    LOGFONTW font{};
    // Negative: the height of the characters themselves, as a font's size in points is.
    font.lfHeight = -pixelSize;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

}  // namespace

std::wstring chooseFace(HDC dc) {
    for (const wchar_t* face : FaceChoices) {
        if (hasJapaneseFace(dc, face)) return face;
    }
    return FaceChoices[0];
}

std::wstring obtainedFace(HDC dc, HFONT font) {
    HGDIOBJ before = SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    const int length = GetTextFaceW(dc, LF_FACESIZE, name);
    SelectObject(dc, before);
    // GetTextFaceW's count includes the terminating null, so one is taken off; a failed call's 0
    // gives an empty name.
    return {name, static_cast<std::size_t>(std::max(0, length - 1))};
}

int pixelSizeOf(double points, UINT dpi) {
    // For example, 12 points at 144 dpi gives 12*144/72 = 24 pixels; sizes that round to 0 become
    // 1.
    return std::max(1, static_cast<int>(std::lround(points * dpi / PointsPerInch)));
}

Fonts::~Fonts() {
    clear();
}

void Fonts::clear() {
    for (const Entry& entry : made_)
        DeleteObject(entry.font);
    made_.clear();
    if (reference_) DeleteObject(reference_);
    reference_ = nullptr;
    designAdvances_.clear();
}

void Fonts::set(std::wstring face, UINT dpi) {
    // The same face and resolution keep the cache; anything else deletes all fonts before the new
    // settings apply.
    if (face == face_ && dpi == dpi_) return;
    clear();
    face_ = std::move(face);
    dpi_ = dpi;
}

HFONT Fonts::get(double points, bool bold) {
    for (const Entry& entry : made_) {
        // A linear search with exact double comparison, so only sizes asked for with the same
        // value share a font.
        if (entry.points == points && entry.bold == bold) return entry.font;
    }
    made_.push_back({points, bold, makeFont(face_, pixelSizeOf(points, dpi_), bold)});
    return made_.back().font;
}

double Fonts::advance(HDC dc, std::string_view unit, int pixelSize) {
    auto found = designAdvances_.find(unit);
    if (found == designAdvances_.end()) {
        // The first measurement after clear makes the reference font, which is then reused for
        // every unit.
        if (!reference_) reference_ = makeFont(face_, ReferenceEm, false);
        HGDIOBJ before = SelectObject(dc, reference_);
        const std::wstring text = widen(unit);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, before);
        // The advance is stored per em: 1024 pixels in the 2048-pixel reference stores 0.5, which
        // gives 8 pixels at pixelSize 16.
        found = designAdvances_.emplace(unit, static_cast<double>(size.cx) / ReferenceEm).first;
    }
    return found->second * pixelSize;
}

std::vector<CaptionLine> captionLines(HDC dc, Fonts& fonts, std::string_view caption, int width,
                                      int pixelSize) {
    // The rule measures every unit in order: each one's place in the caption and advance,
    // kept to draw the characters where the rule placed them.
    struct Unit {
        std::size_t offset;
        double advance;
    };
    std::vector<Unit> units;
    const std::vector<play::CaptionLine> breaks =
        play::breakCaption(caption, width, [&](std::string_view unit) {
            const double advance = fonts.advance(dc, unit, pixelSize);
            // The offset comes from the view's pointer, so this relies on breakCaption passing
            // views into `caption` itself.
            units.push_back({static_cast<std::size_t>(unit.data() - caption.data()), advance});
            return advance;
        });
    std::vector<CaptionLine> lines;
    lines.reserve(breaks.size());
    std::size_t next = 0;
    for (const play::CaptionLine& range : breaks) {
        CaptionLine line;
        line.width = range.width;
        // Units that fall between one line's range and the next are passed over.
        while (next < units.size() && units[next].offset < range.begin)
            ++next;
        double x = 0;
        int placed = 0;
        for (; next < units.size() && units[next].offset < range.end; ++next) {
            // A unit's text runs up to the next unit's offset, or to the caption's end, and is cut
            // at the line's end.
            const std::size_t end =
                next + 1 < units.size() ? units[next + 1].offset : caption.size();
            const std::wstring text = widen(
                caption.substr(units[next].offset, std::min(end, range.end) - units[next].offset));
            x += units[next].advance;
            // The running total is rounded rather than each advance, so errors do not build up:
            // 7.4, 7.4, 7.4 land at 7, 15, 22, giving advances 7, 8, 7.
            const int at = static_cast<int>(std::lround(x));
            // The whole unit's advance goes with its first UTF-16 unit.
            line.advances.push_back(at - placed);
            // Each further UTF-16 unit of the same text gets 0, keeping one advance for each
            // UTF-16 unit of line.text.
            line.advances.resize(line.advances.size() + text.size() - 1, 0);
            line.text += text;
            placed = at;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace win
