/*
 * Builds the window layout once, in twips, as a flat list of placements grouped by container, with
 * the topmost control first within each container. It also converts twips to pixels at a given
 * dpi.
 */
#include "ui/layout.h"

#include <cmath>

namespace ui {

namespace {

constexpr int TwipsPerInch = 1440;

ControlRef ref(ControlName name, int index = 0) {
    return {name, index};
}

// Tile i lies in column i div 5 and row i mod 5; neighbours overlap by 12 twips.
Placement tile(ControlName array, ControlName frame, int i) {
    // For example, tile 7 is in column 1, row 2: left 120 + 1440 = 1560, top 720 + 960 = 1680. Its
    // 1452 × 492 size exceeds the 1440 × 480 pitch, which gives the 12-twip overlap.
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
    for (int i = 9; i >= 0; --i)
        rows.push_back(tile(Label2, Frame2, i));
    // Frame1 is listed after Frame2 and its contents, so among the form's rows it lies lower in
    // the stacking order. The two frames overlap by 12 twips: 240 + 3132 = 3372 against Frame2's
    // left edge at 3360.
    rows.push_back({frame1, form, 240, 240, 3132, 3852});
    rows.push_back({ref(Label5), frame1, 120, 3240, 2892, 492});
    rows.push_back({ref(Label3), frame1, 120, 120, 2892, 492});
    for (int i = 9; i >= 0; --i)
        rows.push_back(tile(Label1, Frame1, i));
    return rows;
}

}  // namespace

const std::vector<Placement>& windowLayout() {
    static const std::vector<Placement> rows = buildLayout();
    return rows;
}

int twipsToPixels(int twips, double dpi) {
    // For example, 1440 twips at 96 dpi is 96 pixels, and 120 twips at 120 dpi is 10.
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

QRect twipsToPixels(const Placement& p, double dpi) {
    const int left = twipsToPixels(p.left, dpi);
    const int top = twipsToPixels(p.top, dpi);
    // At 96 dpi a placement at left 120 with width 1452 gives left 8 and right lround(104.8) =
    // 105, so its width is 97 pixels.
    return QRect(left, top, twipsToPixels(p.left + p.width, dpi) - left,
                 twipsToPixels(p.top + p.height, dpi) - top);
}

}  // namespace ui
