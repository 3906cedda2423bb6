/*
 * Places every control in twips relative to its container, either as the game's window does or
 * upright with the frames stacked, and converts the places to pixels. windowLayout builds each
 * list once. Geometry turns one list into pixel rectangles and answers hit tests by walking that
 * list in order, so an earlier row lies on top of a later one. Containers must come before the
 * controls they hold.
 */
#include "play/layout.h"

#include <cmath>

namespace play {

namespace {

ControlRef ref(ControlName name, int index = 0) {
    return {name, index};
}

// Tile i lies in column i div 5 and row i mod 5; neighbours overlap by 12 twips.
Placement tile(ControlName array, ControlName frame, int i) {
    // Example: i = 7 gives left 120 + 1440 = 1560 and top 720 + 960 = 1680. The size 1452 by 492
    // against a pitch of 1440 by 480 is what makes neighbours overlap by 12.
    return {ref(array, i), ref(frame), 120 + 1440 * (i / 5), 720 + 480 * (i % 5), 1452, 492};
}

std::vector<Placement> buildWindowLayout() {
    using enum ControlName;
    const ControlRef form = ref(Form), frame1 = ref(Frame1), frame2 = ref(Frame2);
    // Each row gives the control, its container, then left, top, width and height in twips within
    // that container.
    std::vector<Placement> rows = {
        {ref(Command5), form, 5760, 4200, 732, 492},
        {ref(Command4), form, 2400, 4200, 852, 492},
        {ref(Command3), form, 1440, 4200, 852, 492},
        {ref(Command2), form, 120, 4200, 1212, 492},
        {ref(Command1), form, 3720, 4200, 1332, 492},
        {ref(Frame2), form, 3360, 240, 3132, 3852},
        {ref(Command8), frame2, 2160, 3360, 732, 252},
        {ref(Command7), frame2, 1680, 240, 1212, 372},
        {ref(Command6), frame2, 240, 240, 1212, 372},
        {ref(Image1), frame2, 240, 840, 468, 468},
        {ref(Label7), frame2, 120, 720, 2892, 3012},
        {ref(Label6), frame2, 0, 3240, 3132, 492},
        {ref(Label4), frame2, 240, 240, 2652, 372},
    };
    // The higher index lies on top where neighbouring tiles overlap.
    for (int i = game::TileCount - 1; i >= 0; --i)
        rows.push_back(tile(Label2, Frame2, i));
    // Frame1 comes after Frame2, so where they overlap (Frame1 ends at 3372, Frame2 starts at
    // 3360) a hit test finds Frame2.
    rows.push_back({frame1, form, 240, 240, 3132, 3852});
    rows.push_back({ref(Label5), frame1, 120, 3240, 2892, 492});
    rows.push_back({ref(Label3), frame1, 120, 120, 2892, 492});
    for (int i = game::TileCount - 1; i >= 0; --i)
        rows.push_back(tile(Label1, Frame1, i));
    return rows;
}

// Upright: 60 twips (5 pixels at 120 dpi) around and between everything; the frames
// overlap by 12 as they do side by side. The buttons keep their order from left to right
// over two rows, "次へ" and "終了" beneath at the right as in the window.
constexpr int UprightMargin = 60;
constexpr int FrameWidth = 3132;
constexpr int FrameHeight = 3852;
constexpr int ButtonHeight = 492;
// Worked through: Frame2's top is 60 + 3852 - 12 = 3900. The first row of buttons is at 7812 and
// the second at 8364. The client is 3252 wide and 8916 high.
constexpr int UprightFrame2Top = UprightMargin + FrameHeight - 12;
constexpr int UprightFirstRow = UprightFrame2Top + FrameHeight + UprightMargin;
constexpr int UprightSecondRow = UprightFirstRow + ButtonHeight + UprightMargin;
constexpr int UprightWidth = FrameWidth + 2 * UprightMargin;
constexpr int UprightHeight = UprightSecondRow + ButtonHeight + UprightMargin;
// The rows of buttons run from the frames' left edge to their right one, 108 twips apart
// as the two hint buttons are in the window.
constexpr int ButtonGap = 108;
constexpr int RowLeft = UprightMargin;
constexpr int RowRight = UprightMargin + FrameWidth;

std::vector<Placement> buildUprightLayout() {
    using enum ControlName;
    std::vector<Placement> rows = buildWindowLayout();
    // Widths are never changed by place, so looking them up while rows are being moved gives the
    // original values.
    const auto widthOf = [&rows](ControlName name) {
        for (const Placement& row : rows) {
            if (row.control.name == name) return row.width;
        }
        return 0;
    };
    const auto place = [](Placement& row, int left, int top) {
        row.left = left;
        row.top = top;
    };
    for (Placement& row : rows) {
        switch (row.control.name) {
            case Frame1:
                place(row, UprightMargin, UprightMargin);
                break;
            case Frame2:
                place(row, UprightMargin, UprightFrame2Top);
                break;
            case Command2:
                place(row, RowLeft, UprightFirstRow);
                break;
            case Command3:
                // Command3's left is 60 + 1212 + 108 = 1380.
                place(row, RowLeft + widthOf(Command2) + ButtonGap, UprightFirstRow);
                break;
            case Command4:
                // Command4 ends at the frames' right edge: 3192 - 852 = 2340. That leaves 108
                // twips after Command3, which ends at 2232.
                place(row, RowRight - row.width, UprightFirstRow);
                break;
            case Command1:
                // Command1's left is 3192 - 732 - 108 - 1332 = 1020, so it ends 108 twips before
                // Command5 at 2460.
                place(row, RowRight - widthOf(Command5) - ButtonGap - row.width, UprightSecondRow);
                break;
            case Command5:
                place(row, RowRight - row.width, UprightSecondRow);
                break;
            default:
                break;  // inside a frame: where it was
        }
    }
    return rows;
}

}  // namespace

ClientSize clientSize(Arrangement arrangement) {
    if (arrangement == Arrangement::Upright) return {UprightWidth, UprightHeight};
    return {ClientWidthTwips, ClientHeightTwips};
}

const std::vector<Placement>& windowLayout(Arrangement arrangement) {
    // Both lists are built on the first call and live for the rest of the program. Geometry keeps
    // pointers to their rows, which stay valid because of this.
    static const std::vector<Placement> window = buildWindowLayout();
    static const std::vector<Placement> upright = buildUprightLayout();
    return arrangement == Arrangement::Upright ? upright : window;
}

int twipsToPixels(int twips, double dpi) {
    // std::lround rounds to the nearest pixel, with halves away from zero.
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

PixelRect twipsToPixels(const Placement& p, double dpi) {
    const int left = twipsToPixels(p.left, dpi);
    const int top = twipsToPixels(p.top, dpi);
    // Width and height are the rounded far edge minus the rounded near edge. Controls that share
    // an edge in twips therefore share it in pixels, with no gap or overlap from rounding.
    return {left, top, twipsToPixels(p.left + p.width, dpi) - left,
            twipsToPixels(p.top + p.height, dpi) - top};
}

Point pixelsToTwips(double x, double y, double dpi) {
    // No rounding here: the fractions are kept for hit tests.
    return {x * TwipsPerInch / dpi, y * TwipsPerInch / dpi};
}

Geometry::Geometry(double dpi, Arrangement arrangement)
    : dpi_(dpi),
      arrangement_(arrangement),
      client_{0, 0, twipsToPixels(clientSize(arrangement).width, dpi),
              twipsToPixels(clientSize(arrangement).height, dpi)} {
    const std::vector<Placement>& layout = windowLayout(arrangement);
    rows_.reserve(layout.size());
    // Containers come before the controls they hold, so their place is known by then.
    for (const Placement& placement : layout) {
        const PixelRect own = twipsToPixels(placement, dpi);
        PixelRect absolute = own;
        // The window has no row, so controls placed on it keep their own rectangle. A control
        // inside a frame adds the frame's place, which was found among the rows already built.
        if (const Row* container = rowOf(placement.container)) {
            absolute.left += container->inClient.left;
            absolute.top += container->inClient.top;
        }
        rows_.push_back({&placement, own, absolute});
    }
}

const Geometry::Row* Geometry::rowOf(ControlRef control) const {
    for (const Row& row : rows_) {
        // A linear search that returns the first matching row.
        if (row.placement->control == control) return &row;
    }
    return nullptr;
}

PixelRect Geometry::inContainer(ControlRef control) const {
    const Row* row = rowOf(control);
    // A control with no row, such as the window, gets the whole client rectangle.
    return row ? row->inContainer : client_;
}

PixelRect Geometry::inClient(ControlRef control) const {
    const Row* row = rowOf(control);
    return row ? row->inClient : client_;
}

Geometry::PixelPoint Geometry::toPixels(Point twips) const {
    return {twips.x * dpi_ / TwipsPerInch, twips.y * dpi_ / TwipsPerInch};
}

bool Geometry::covers(ControlRef control, Point twips) const {
    const PixelPoint at = toPixels(twips);
    return inClient(control).contains(at.x, at.y);
}

std::optional<ControlRef> Geometry::topmostIn(const game::Form17& form, ControlRef container,
                                              double x, double y) const {
    for (const Row& row : rows_) {
        const ControlRef control = row.placement->control;
        // Rows of other containers are skipped, so a tile inside a frame is found only through its
        // frame. A hidden control lets the point through to the rows beneath it.
        if (row.placement->container != container || !row.inClient.contains(x, y) ||
            !isVisible(form, control))
            continue;
        // A frame holds and clips its own controls; where none is, the frame itself.
        if (kindOf(control) == Kind::Frame) return topmostIn(form, control, x, y).value_or(control);
        return control;
    }
    return std::nullopt;
}

std::optional<ControlRef> Geometry::controlAt(const game::Form17& form, Point twips) const {
    const auto [x, y] = toPixels(twips);
    // Outside the client area there is no control at all, not even the window.
    if (!client_.contains(x, y)) return std::nullopt;
    // Inside the client but over no control, the window itself is the answer.
    return topmostIn(form, {ControlName::Form}, x, y).value_or(ControlRef{ControlName::Form});
}

bool isVisible(const game::Form17& form, ControlRef control) {
    const game::Control* model = modelOf(form, control);
    // Controls without a model, such as the window and the frames, always count as visible.
    return !model || model->Visible;
}

}  // namespace play
