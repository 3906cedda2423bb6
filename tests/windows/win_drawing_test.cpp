// The board drawn with GDI into a picture of the client area, at the standard resolution
// and at twice it, and read back pixel by pixel; the pointers, the panel picture and the
// fonts as the window loads them at each resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "play/session.h"
#include "scripted_platform.h"
#include "win/fonts.h"
#include "win/images.h"
#include "win/painter.h"
#include "win/text.h"

namespace {

using play::ControlName;
using play::ControlRef;

constexpr COLORREF WindowBack = RGB(255, 255, 192);
constexpr COLORREF OpenSlot = RGB(255, 192, 128);
constexpr COLORREF Right = RGB(0, 255, 0);
constexpr COLORREF Wrong = RGB(255, 128, 128);
constexpr COLORREF PanelBack = RGB(255, 255, 128);
constexpr COLORREF ButtonBack = RGB(128, 255, 128);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Grey = RGB(128, 128, 128);

std::wstring screenFace() {
    HDC screen = GetDC(nullptr);
    std::wstring face = win::chooseFace(screen);
    ReleaseDC(nullptr, screen);
    return face;
}

// A game at one resolution, painted into a picture of its client area.
class Drawing {
public:
    explicit Drawing(UINT dpi)
        : session_(platform_, dpi), images_(GetModuleHandleW(nullptr)), dpi_(dpi) {
        fonts_.set(screenFace(), dpi);
        images_.load(dpi);
        const play::PixelRect client = session_.geometry().client();
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = client.width;
        format.bmiHeader.biHeight = -client.height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        before_ = SelectObject(dc_, bitmap_);
    }
    ~Drawing() {
        SelectObject(dc_, before_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    play::Session& session() { return session_; }
    void paint(std::optional<ControlRef> focusRing = {}, std::optional<ControlRef> pressed = {}) {
        const win::PaintTools tools{session_.geometry(), fonts_, images_, focusRing, pressed};
        win::paintBoard(dc_, session_.snapshot(), tools);
    }
    play::PixelRect place(ControlRef control) const {
        return session_.geometry().inClient(control);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // The commonest colour inside a control, a line and a pixel in from its edge.
    COLORREF dominantInside(ControlRef control) const {
        const play::PixelRect r = place(control);
        const int m = 2 * static_cast<int>(dpi_ / 96);
        std::vector<std::pair<COLORREF, int>> counts;
        for (int y = r.top + m; y < r.bottom() - m; ++y) {
            for (int x = r.left + m; x < r.right() - m; ++x) {
                const COLORREF c = at(x, y);
                auto found = std::find_if(counts.begin(), counts.end(),
                                          [c](const auto& e) { return e.first == c; });
                if (found == counts.end())
                    counts.emplace_back(c, 1);
                else
                    ++found->second;
            }
        }
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }
    int count(ControlRef control, COLORREF colour) const {
        const play::PixelRect r = place(control);
        int n = 0;
        for (int y = r.top; y < r.bottom(); ++y) {
            for (int x = r.left; x < r.right(); ++x)
                n += at(x, y) == colour;
        }
        return n;
    }

private:
    testing_support::ScriptedPlatform platform_;
    play::Session session_;
    win::Fonts fonts_;
    win::Images images_;
    UINT dpi_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ before_ = nullptr;
};

ControlRef slot(int i) {
    return {ControlName::Label2, i};
}

class DrawingTest : public ::testing::TestWithParam<UINT> {};

TEST_P(DrawingTest, TheFirstFrameShowsTheGamesColours) {
    Drawing drawing(GetParam());
    drawing.paint();
    EXPECT_EQ(drawing.at(2, 2), WindowBack);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(drawing.dominantInside(slot(i)), OpenSlot) << "slot " << i;
        EXPECT_EQ(drawing.dominantInside({ControlName::Label1, i}), OpenSlot) << "tile " << i;
    }
    for (ControlName button : {ControlName::Command1, ControlName::Command5})
        EXPECT_EQ(drawing.dominantInside({button}), ButtonBack);
    // The hidden help button leaves the strip showing the frame's background.
    EXPECT_EQ(drawing.dominantInside({ControlName::Command6}), WindowBack);
    // Slot 1's number is in the slots' ink, a magenta.
    EXPECT_GT(drawing.count(slot(0), RGB(0x99, 0, 0x99)), 0);
}

TEST_P(DrawingTest, ScoredSlotsAndTheOpenPanelShowTheirColours) {
    Drawing drawing(GetParam());
    game::Form17& form = drawing.session().form();
    form.Label2[0].BackColor = game::RightBack;
    form.Label2[1].BackColor = game::WrongBack;
    drawing.paint();
    EXPECT_EQ(drawing.dominantInside(slot(0)), Right);
    EXPECT_EQ(drawing.dominantInside(slot(1)), Wrong);
    drawing.session().keyRelease({play::Key::Kind::F1});
    drawing.paint();
    EXPECT_EQ(drawing.dominantInside({ControlName::Label7}), PanelBack);
    EXPECT_EQ(drawing.count(slot(0), Right), 0) << "the panel lies over the slots";
}

// Engraved: white with grey above it, no black ink.
TEST_P(DrawingTest, ADisabledButtonsCaptionIsEngraved) {
    Drawing drawing(GetParam());
    const ControlRef hint{ControlName::Command3};
    drawing.paint();
    const int blackWhenEnabled = drawing.count(hint, Black);
    drawing.session().form().Command3.Enabled = false;
    drawing.paint();
    EXPECT_GT(drawing.count(hint, Grey), 0);
    EXPECT_GT(drawing.count(hint, White), 0);
    // Only the button's outer edge stays black.
    EXPECT_LT(drawing.count(hint, Black), blackWhenEnabled);
}

TEST_P(DrawingTest, TheFocusedButtonShowsADottedRing) {
    Drawing drawing(GetParam());
    const ControlRef next{ControlName::Command1};
    const play::PixelRect r = drawing.place(next);
    const int ring = 4 * static_cast<int>(GetParam() / 96);
    const int y = r.top + r.height / 2;
    drawing.paint();
    EXPECT_EQ(drawing.at(r.left + ring, y), ButtonBack);
    drawing.paint(next);
    EXPECT_TRUE(drawing.at(r.left + ring, y) == Black || drawing.at(r.left + ring, y + 1) == Black);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DrawingTest, ::testing::Values(96u, 192u));

struct PointerCase {
    UINT dpi;
    int side;  // of the hands and drag icons, in pixels
    int pictureSide;
};

SIZE sizeOf(HBITMAP bitmap) {
    BITMAP b{};
    GetObjectW(bitmap, sizeof b, &b);
    return {b.bmWidth, b.bmHeight};
}

// The hot spot and the size of a cursor; a colour cursor's mask is as tall as the cursor.
std::pair<POINT, SIZE> shapeOf(HCURSOR cursor) {
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    SIZE size = sizeOf(info.hbmMask);
    if (!info.hbmColor) size.cy /= 2;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)}, size};
}

TEST(ImagesTest, PointersAndPictureComeAtTheScreensSize) {
    const PointerCase cases[] = {{96, 32, 35}, {120, 32, 35}, {144, 64, 70}, {192, 64, 70}};
    for (const PointerCase& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.dpi) + " dpi");
        win::Images images(GetModuleHandleW(nullptr));
        images.load(c.dpi);
        for (play::Cursor hand : {play::Cursor::ButtonHand, play::Cursor::TileHand}) {
            const auto [hot, size] = shapeOf(images.cursor(hand));
            EXPECT_EQ(size.cx, c.side);
            EXPECT_EQ(size.cy, c.side);
            // The tip of the index finger.
            EXPECT_EQ(hot.x, 5 * c.side / 32);
            EXPECT_EQ(hot.y, 0);
        }
        for (play::Cursor icon : {play::Cursor::TileDrag, play::Cursor::SlotDrag}) {
            const auto [hot, size] = shapeOf(images.cursor(icon));
            EXPECT_EQ(size.cx, c.side);
            EXPECT_EQ(hot.x, c.side / 2);
            EXPECT_EQ(hot.y, c.side / 2);
        }
        EXPECT_EQ(images.panelPictureSize().cx, c.pictureSide);
        EXPECT_EQ(images.panelPictureSize().cy, c.pictureSide);
        EXPECT_NE(images.bigIcon(), nullptr);
        EXPECT_NE(images.smallIcon(), nullptr);
    }
}

// Whatever face the system gives for the game's, it has every character the game shows.
TEST(FontsTest, TheFaceObtainedShowsTheGamesText) {
    HDC screen = GetDC(nullptr);
    win::Fonts fonts;
    fonts.set(win::chooseFace(screen), 96);
    HGDIOBJ before = SelectObject(screen, fonts.get(12, true));
    const std::wstring text = L"ヌベリカ創世記出エジプト記１番目の書から問正解です";
    std::vector<WORD> glyphs(text.size());
    ASSERT_NE(GetGlyphIndicesW(screen, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i;
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // 12 points at 96 dpi: characters 16 pixels high.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 16);
    EXPECT_GE(metrics.tmWeight, FW_BOLD);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

// The window breaks captions by the rule every window of the game follows, from what GDI
// measures: with the same face at the same size, on the very characters the Qt window
// breaks them.
TEST(CaptionTest, LinesBreakWhereTheQtWindowBreaksThem) {
    struct Case {
        const char* caption;
        double points;
        int width;  // the label's inside at 96 dpi, in pixels
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {" 1番目の書から 10番目の書まで",
         game::LargeFontSize,
         193,
         {" 1番目の書から 10番目の", "書まで"}},
        {"サムエル記第一", game::TileFontSize, 95, {"サムエル記第", "一"}},
        {"出エジプト記", game::TileFontSize, 95, {"出エジプト記"}},
        {"ab\r\n\r\ncd", game::SmallFontSize, 95, {"ab", "", "cd"}},
    };
    HDC screen = GetDC(nullptr);
    win::Fonts fonts;
    fonts.set(win::chooseFace(screen), 96);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::vector<std::string> lines;
        for (const win::CaptionLine& line :
             win::captionLines(screen, fonts, c.caption, c.width, win::pixelSizeOf(c.points, 96)))
            lines.push_back(win::narrow(line.text));
        EXPECT_EQ(lines, c.lines);
    }
    ReleaseDC(nullptr, screen);
}

}  // namespace
