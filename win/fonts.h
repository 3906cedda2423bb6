// The one face the game's controls use, at each size the board asks for, at the window's
// resolution, and the advances of its characters as every window of the game measures
// them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The pixel height of a font of `points` at `dpi`, at least one pixel.
int pixelSizeOf(double points, UINT dpi);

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

    // The advance of a unit of text (UTF-8) at `pixelSize` pixels to the em, in pixels
    // with their fractions: the face's own design, as the other windows of the game
    // measure it, not what GDI adds to fit a size's pixel grid or to make a bold.
    double advance(HDC dc, std::string_view unit, int pixelSize);

private:
    struct Entry {
        double points;
        bool bold;
        HFONT font;
    };
    // A unit's bytes as a key, looked up without making a string of them.
    struct UnitHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view unit) const {
            return std::hash<std::string_view>{}(unit);
        }
    };
    void clear();

    std::wstring face_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<Entry> made_;
    // The face at a large size that its design units come out whole in, and each unit's
    // advance in it: the same characters come back in label after label.
    HFONT reference_ = nullptr;
    std::unordered_map<std::string, double, UnitHash, std::equal_to<>> designAdvances_;
};

// One line of a caption, ready to draw: its text and where each of its characters goes.
struct CaptionLine {
    std::wstring text;
    std::vector<INT> advances;  // one for each UTF-16 unit of the text, in whole pixels
    int width = 0;
};

// The lines of a caption (UTF-8) within `width` pixels, as every window of the game breaks
// them (play/caption_breaks.h), with the advances of the face at `pixelSize`.
std::vector<CaptionLine> captionLines(HDC dc, Fonts& fonts, std::string_view caption, int width,
                                      int pixelSize);

}  // namespace win
