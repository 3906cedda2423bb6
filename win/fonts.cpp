#include "win/fonts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace win {

namespace {

constexpr double PointsPerInch = 72;

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool hasJapaneseFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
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
    return {name, static_cast<std::size_t>(std::max(0, length - 1))};
}

int pixelSizeOf(double points, UINT dpi) {
    return std::max(1, static_cast<int>(std::lround(points * dpi / PointsPerInch)));
}

Fonts::~Fonts() {
    clear();
}

void Fonts::set(std::wstring face, UINT dpi) {
    if (face == face_ && dpi == dpi_) return;
    clear();
    face_ = std::move(face);
    dpi_ = dpi;
}

HFONT Fonts::get(double points, bool bold) {
    for (const Entry& entry : made_) {
        if (entry.points == points && entry.bold == bold) return entry.font;
    }
    LOGFONTW font{};
    // Negative: the height of the characters themselves, as a font's size in points is.
    font.lfHeight = -pixelSizeOf(points, dpi_);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy(font.lfFaceName, face_.c_str(), LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&font);
    made_.push_back({points, bold, made});
    return made;
}

void Fonts::clear() {
    for (const Entry& entry : made_)
        DeleteObject(entry.font);
    made_.clear();
}

}  // namespace win
