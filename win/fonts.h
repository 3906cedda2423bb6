// The one face the game's controls use, at each size the board asks for, at the window's
// resolution.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win {

// The faces asked for, in turn: the game's own, then the Japanese faces that Windows
// brings where that one is missing.
inline constexpr const wchar_t* FaceChoices[] = {L"ＭＳ ゴシック", L"MS UI Gothic", L"Meiryo",
                                                 L"Yu Gothic"};

// The first of FaceChoices that the system has with Japanese characters; the game's own
// where it has none, which leaves the choice of a Japanese face to Windows' font mapper.
std::wstring chooseFace(HDC dc);

// The face of a font as Windows gives it, which may be a substitute for the one asked.
std::wstring obtainedFace(HDC dc, HFONT font);

// Fonts of one face at one resolution, made on first use and kept.
class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Forgets every font made so far when the face or the resolution changes.
    void set(std::wstring face, UINT dpi);
    const std::wstring& face() const { return face_; }

    // The font of `points` (a whole number of pixels high at the resolution), bold or not.
    HFONT get(double points, bool bold);

private:
    struct Entry {
        double points;
        bool bold;
        HFONT font;
    };
    void clear();

    std::wstring face_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<Entry> made_;
};

// The pixel height of a font of `points` at `dpi`, at least one pixel.
int pixelSizeOf(double points, UINT dpi);

}  // namespace win
