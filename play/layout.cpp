#include "play/layout.h"

#include <cmath>

namespace play {

namespace {

ControlRef ref(ControlName name, int index = 0) {
    return {name, index};
}

// Tile i lies in column i div 5 and row i mod 5; neighbours overlap by 12 twips.
Placement tile(ControlName array, ControlName frame, int i) {
    return {ref(array, i), ref(frame), 120 + 1440 * (i / 5), 720 + 480 * (i % 5), 1452, 492};
}

std::vector<Placement> buildLayout() {
    using enum ControlName;
    const ControlRef form = ref(Form), frame1 = ref(Frame1), frame2 = ref(Frame2);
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
    rows.push_back({frame1, form, 240, 240, 3132, 3852});
    rows.push_back({ref(Label5), frame1, 120, 3240, 2892, 492});
    rows.push_back({ref(Label3), frame1, 120, 120, 2892, 492});
    for (int i = game::TileCount - 1; i >= 0; --i)
        rows.push_back(tile(Label1, Frame1, i));
    return rows;
}

}  // namespace

const std::vector<Placement>& windowLayout() {
    static const std::vector<Placement> rows = buildLayout();
    return rows;
}

int twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

PixelRect twipsToPixels(const Placement& p, double dpi) {
    const int left = twipsToPixels(p.left, dpi);
    const int top = twipsToPixels(p.top, dpi);
    return {left, top, twipsToPixels(p.left + p.width, dpi) - left,
            twipsToPixels(p.top + p.height, dpi) - top};
}

Point pixelsToTwips(double x, double y, double dpi) {
    return {x * TwipsPerInch / dpi, y * TwipsPerInch / dpi};
}

Geometry::Geometry(double dpi)
    : dpi_(dpi),
      client_{0, 0, twipsToPixels(ClientWidthTwips, dpi), twipsToPixels(ClientHeightTwips, dpi)} {
    const std::vector<Placement>& layout = windowLayout();
    rows_.reserve(layout.size());
    // Containers come before the controls they hold, so their place is known by then.
    for (const Placement& placement : layout) {
        const PixelRect own = twipsToPixels(placement, dpi);
        PixelRect absolute = own;
        if (const Row* container = rowOf(placement.container)) {
            absolute.left += container->inClient.left;
            absolute.top += container->inClient.top;
        }
        rows_.push_back({&placement, own, absolute});
    }
}

const Geometry::Row* Geometry::rowOf(ControlRef control) const {
    for (const Row& row : rows_) {
        if (row.placement->control == control) return &row;
    }
    return nullptr;
}

PixelRect Geometry::inContainer(ControlRef control) const {
    const Row* row = rowOf(control);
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
    if (!client_.contains(x, y)) return std::nullopt;
    return topmostIn(form, {ControlName::Form}, x, y).value_or(ControlRef{ControlName::Form});
}

bool isVisible(const game::Form17& form, ControlRef control) {
    const game::Control* model = modelOf(form, control);
    return !model || model->Visible;
}

}  // namespace play
