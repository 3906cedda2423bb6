/*
 * Paints a play::Snapshot onto a device context with GDI. paintBoard first fills the window's
 * rectangle, then walks the layout for the form and paints each visible control by its kind. It
 * recurses into frames, with the clip narrowed to the frame. Layout rows are painted from the last
 * to the first, so earlier rows end up on top. Line widths scale with dpi through unit_. Captions
 * are measured by captionLines and drawn with Fonts. Buttons and the picture also use the focus,
 * key-press and image state held in PaintTools.
 */
#include "win/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "win/dpi.h"
#include "win/text.h"

namespace win {

namespace {

using play::ControlRef;
using play::ControlView;

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Shadow = RGB(128, 128, 128);
constexpr COLORREF Midlight = RGB(227, 227, 227);
// A game colour with this bit set holds a system colour index in its low byte: 0x80000005 paints
// as GetSysColor(5).
constexpr game::Colour SystemColourBit = 0x80000000;

// The width of a line: one pixel at the standard resolution, more on denser screens.
int lineWidth(double dpi) {
    // Rounds the ratio to DefaultDpi: a ratio of 1.5 gives 2, 1.25 gives 1, and max keeps at least
    // 1 for very low dpi.
    return std::max(1, static_cast<int>(std::lround(dpi / DefaultDpi)));
}

RECT rectOf(const play::PixelRect& r) {
    return {r.left, r.top, r.right(), r.bottom()};
}

RECT inset(RECT r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    // The stock DC brush takes its colour from SetDCBrushColor, so no brush is created or deleted
    // for each fill.
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Lines of width `w` just inside the rectangle: top and left in one colour, bottom and
// right in another.
void edge(HDC dc, const RECT& r, int w, COLORREF topLeft, COLORREF bottomRight) {
    fill(dc, {r.left, r.top, r.right, r.top + w}, topLeft);
    fill(dc, {r.left, r.top, r.left + w, r.bottom}, topLeft);
    // The bottom and right strips are drawn last, so the bottom-left and top-right corners take
    // the bottomRight colour.
    fill(dc, {r.left, r.bottom - w, r.right, r.bottom}, bottomRight);
    fill(dc, {r.right - w, r.top, r.right, r.bottom}, bottomRight);
}

void outline(HDC dc, const RECT& r, int w, COLORREF colour) {
    edge(dc, r, w, colour, colour);
}

// The caption's lines one pixel size apart, the block centred in the box or started at
// its top-left corner, clipped to `clip`, each character where the rule of line breaks
// measured it. A button's caption stays on one line.
void drawCaption(HDC dc, std::string_view caption, HFONT font, Fonts& fonts, int pixelSize,
                 const RECT& box, const RECT& clip, play::Alignment alignment, bool wrap,
                 COLORREF colour) {
    if (caption.empty()) return;
    // Without wrapping the width is unlimited, so captionLines breaks only where the caption
    // itself does.
    const int wrapWidth = wrap ? box.right - box.left : std::numeric_limits<int>::max();
    const std::vector<CaptionLine> lines = captionLines(dc, fonts, caption, wrapWidth, pixelSize);
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int pitch = pixelSize;
    // The characters' own height starts below the font's internal leading.
    const int ascent = metrics.tmAscent - metrics.tmInternalLeading;
    const int blockHeight = static_cast<int>(lines.size()) * pitch;
    int top = box.top;
    const bool centred = alignment == play::Alignment::Centre;
    // A wrapped block taller than the box starts at its top, so the first lines stay visible. An
    // unwrapped one is centred even when it overflows: three 16-pixel lines in a 40-pixel box
    // start 4 pixels above the box.
    if (centred && (blockHeight <= box.bottom - box.top || !wrap))
        top += (box.bottom - box.top - blockHeight) / 2;
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    // Baseline alignment: drawing at top + ascent puts the characters' top at the line's top.
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    for (const CaptionLine& line : lines) {
        int left = box.left;
        if (centred) left += (box.right - box.left - line.width) / 2;
        // ETO_CLIPPED keeps the text inside clip, and the advances from captionLines place each
        // character.
        ExtTextOutW(dc, left, top + ascent, ETO_CLIPPED, &clip, line.text.c_str(),
                    static_cast<UINT>(line.text.size()), line.advances.data());
        top += pitch;
    }
    SelectObject(dc, before);
}

class Painter {
public:
    Painter(HDC dc, const play::Snapshot& shot, const PaintTools& tools)
        : dc_(dc), shot_(shot), tools_(tools), unit_(lineWidth(tools.geometry.dpi())) {}

    void paintContainer(ControlRef container) {
        // The rows of the layout run from the top of each container's stacking order
        // down; the snapshot holds them after the window, in the same order.
        const std::vector<play::Placement>& layout = play::windowLayout();
        // Counts down from the last row to row 0, and does nothing for an empty layout.
        for (std::size_t i = layout.size(); i-- > 0;) {
            if (layout[i].container != container) continue;
            // controls[0] is the window itself, so layout row i is snapshot entry i + 1.
            const ControlView& view = shot_.controls[i + 1];
            if (!view.visible) continue;
            paintControl(view);
            if (view.kind == play::Kind::Frame) {
                // SaveDC and RestoreDC limit the frame's clip to its own children, so the siblings
                // painted after it are not clipped.
                const int saved = SaveDC(dc_);
                const RECT frame = placeOf(view);
                IntersectClipRect(dc_, frame.left, frame.top, frame.right, frame.bottom);
                paintContainer(view.control);
                RestoreDC(dc_, saved);
            }
        }
    }

    void paintWindow(const ControlView& window) {
        fill(dc_, rectOf(window.pixels), colourOf(window.backColor));
    }

private:
    RECT placeOf(const ControlView& view) const {
        return rectOf(tools_.geometry.inClient(view.control));
    }

    void paintControl(const ControlView& view) {
        switch (view.kind) {
            case play::Kind::Frame:
                return paintFrame(view);
            case play::Kind::Button:
                return paintButton(view);
            case play::Kind::Picture:
                return paintPicture(view);
            case play::Kind::Window:
                // The window is painted once by paintWindow, before any container.
                return;
            case play::Kind::NameTile:
            case play::Kind::Slot:
            case play::Kind::Label:
                return paintLabel(view);
        }
    }

    // An etched line: dark, with a light line just inside it.
    void paintFrame(const ControlView& view) {
        const RECT r = placeOf(view);
        fill(dc_, r, colourOf(view.backColor));
        // A shadow outline pulled in at the right and bottom, then a white one pushed in at the
        // left and top. With unit 1 on 0..100, shadow covers 0..99 and white 1..100, which gives
        // the etched look.
        outline(dc_, {r.left, r.top, r.right - unit_, r.bottom - unit_}, unit_, Shadow);
        outline(dc_, {r.left + unit_, r.top + unit_, r.right, r.bottom}, unit_, White);
    }

    void paintLabel(const ControlView& view) {
        RECT box = placeOf(view);
        // A transparent label leaves what was painted beneath it.
        if (!view.transparent) fill(dc_, box, colourOf(view.backColor));
        if (view.border) {
            outline(dc_, box, unit_, Black);
            // The caption is laid out inside the border, not over it.
            box = inset(box, unit_);
        }
        drawText(view, box, box, colourOf(view.foreColor));
    }

    void drawText(const ControlView& view, const RECT& box, const RECT& clip, COLORREF colour) {
        if (view.caption.empty()) return;
        const UINT dpi = static_cast<UINT>(tools_.geometry.dpi());
        drawCaption(dc_, view.caption, tools_.fonts.get(view.fontSize, view.bold), tools_.fonts,
                    pixelSizeOf(view.fontSize, dpi), box, clip, view.alignment,
                    view.kind != play::Kind::Button, colour);
    }

    void paintButton(const ControlView& view) {
        const RECT r = placeOf(view);
        // Drawn pressed while the mouse holds the button or while the keyboard does.
        const bool down = view.pressed || tools_.keyPressed == view.control;
        fill(dc_, r, colourOf(view.backColor));
        const RECT inner = inset(r, unit_);
        if (down) {
            outline(dc_, r, unit_, Black);
            outline(dc_, inner, unit_, Shadow);
        } else {
            edge(dc_, r, unit_, White, Black);
            edge(dc_, inner, unit_, Midlight, Shadow);
        }
        RECT textBox = inset(r, 2 * unit_);
        // A pressed caption shifts one unit right and down, with the sunken edges.
        if (down) OffsetRect(&textBox, unit_, unit_);
        if (view.enabled) {
            drawText(view, textBox, r, GetSysColor(COLOR_BTNTEXT));
        } else {
            // Engraved, as a disabled caption is drawn on the classic desktop.
            RECT below = textBox;
            OffsetRect(&below, unit_, unit_);
            // The white copy is drawn one unit lower-right, and the grey one over it leaves a
            // light rim.
            drawText(view, below, r, White);
            drawText(view, textBox, r, Shadow);
        }
        // The dotted focus ring lies four units inside the button's edge.
        if (tools_.focusRing == view.control) paintFocusRing(inset(r, 4 * unit_));
    }

    void paintFocusRing(const RECT& r) {
        LOGBRUSH ink{BS_SOLID, Black, 0};
        // A cosmetic PS_ALTERNATE pen lights every other pixel, and such a pen must be 1 wide.
        HPEN dotted = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr);
        HGDIOBJ pen = SelectObject(dc_, dotted);
        // The null brush makes Rectangle draw only the outline.
        HGDIOBJ brush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        Rectangle(dc_, r.left, r.top, r.right, r.bottom);
        SelectObject(dc_, brush);
        SelectObject(dc_, pen);
        // The old pen is selected back first, so the dotted pen is no longer in the DC when it is
        // deleted.
        DeleteObject(dotted);
    }

    // The picture at its place's size, inside a single line.
    void paintPicture(const ControlView& view) {
        const RECT r = placeOf(view);
        const RECT inner = inset(r, unit_);
        fill(dc_, inner, colourOf(game::WindowBack));
        HBITMAP picture = tools_.images.panelPicture();
        const SIZE size = tools_.images.panelPictureSize();
        if (picture && size.cx > 0) {
            // The drawn side comes from PanelPictureTwips at the current dpi, centred in the inner
            // area.
            const int side = play::twipsToPixels(play::PanelPictureTwips, tools_.geometry.dpi());
            const int left = (inner.left + inner.right - side) / 2;
            const int top = (inner.top + inner.bottom - side) / 2;
            HDC source = CreateCompatibleDC(dc_);
            HGDIOBJ before = SelectObject(source, picture);
            const int saved = SaveDC(dc_);
            // The clip keeps a picture larger than its place from covering the black line.
            IntersectClipRect(dc_, inner.left, inner.top, inner.right, inner.bottom);
            // At exactly its own size the bitmap is copied; otherwise it is stretched with
            // HALFTONE, which needs the brush origin reset after the mode is set.
            if (side == size.cx && side == size.cy) {
                BitBlt(dc_, left, top, side, side, source, 0, 0, SRCCOPY);
            } else {
                SetStretchBltMode(dc_, HALFTONE);
                SetBrushOrgEx(dc_, 0, 0, nullptr);
                StretchBlt(dc_, left, top, side, side, source, 0, 0, size.cx, size.cy, SRCCOPY);
            }
            RestoreDC(dc_, saved);
            // The bitmap is selected out before the memory DC is deleted; Images still owns it.
            SelectObject(source, before);
            DeleteDC(source);
        }
        outline(dc_, r, unit_, Black);
    }

    HDC dc_;
    const play::Snapshot& shot_;
    const PaintTools& tools_;
    int unit_;
};

}  // namespace

COLORREF colourOf(game::Colour colour) {
    if (colour & SystemColourBit) return GetSysColor(static_cast<int>(colour & 0xFF));
    return colour;
}

void paintBoard(HDC dc, const play::Snapshot& shot, const PaintTools& tools) {
    Painter painter(dc, shot, tools);
    // The window is the first entry of the snapshot.
    painter.paintWindow(shot.controls.front());
    // Painting starts from the form, the root container, and reaches nested controls through
    // frames.
    painter.paintContainer({play::ControlName::Form});
}

}  // namespace win
