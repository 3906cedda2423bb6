/*
 * Builds the frame a front end draws: one ControlView for the window, then one per layout row,
 * each row's pixels taken from the geometry by index. viewOf reads the game's model of a control
 * for caption, colours, font and state; a control without a model, the window or a frame, keeps
 * the window's background. After the views, the push button held under the pointer is marked
 * pressed and the pointer's shape is chosen, the drag icon winning over the cursor of the control
 * under the pointer.
 */
#include "play/snapshot.h"

#include <cstddef>

namespace play {

bool ControlView::looksSameAs(const ControlView& o) const {
    // Kind, container, role, verdict, cursor and accessible text are left out, so a change in only
    // these needs no repaint.
    return control == o.control && pixels == o.pixels && caption == o.caption &&
           foreColor == o.foreColor && backColor == o.backColor && fontSize == o.fontSize &&
           bold == o.bold && transparent == o.transparent && border == o.border &&
           alignment == o.alignment && visible == o.visible && enabled == o.enabled &&
           pressed == o.pressed;
}

const ControlView* Snapshot::find(ControlRef control) const {
    // A linear search for the first match; nullptr when the control is not listed.
    for (const ControlView& view : controls) {
        if (view.control == control) return &view;
    }
    return nullptr;
}

Cursor cursorOver(const game::Form17& form, ControlRef control) {
    const game::Control* model = modelOf(form, control);
    // No model, as for the window and frames, or a pointer that is not the game's own, gives the
    // arrow.
    if (!model || model->MousePointer != game::OwnPointer) return Cursor::Arrow;
    if (isButton(control)) return Cursor::ButtonHand;
    if (control.name == ControlName::Label1) return Cursor::TileHand;
    // Slots have no cursor image of their own: the arrow shows whatever they say.
    return Cursor::Arrow;
}

Cursor dragIconOf(ControlRef tile) {
    // Any tile other than Label1 is taken for a slot.
    return tile.name == ControlName::Label1 ? Cursor::TileDrag : Cursor::SlotDrag;
}

namespace {

// The window's look: tiles and the panel are opaque and bordered, the panel's text starts
// at its top-left corner; the other labels are transparent and centred.
ControlView viewOf(const game::Form17& form, ControlRef control, ControlRef container,
                   PixelRect pixels) {
    ControlView view;
    view.control = control;
    view.container = container;
    view.kind = kindOf(control);
    view.pixels = pixels;
    view.role = roleOf(control);
    // The verdict is worked out first because the accessible text is built from it.
    view.verdict = verdictOf(form, control);
    view.accessible = accessibleTextOf(form, control, view.verdict);
    view.cursor = cursorOver(form, control);
    const game::Control* model = modelOf(form, control);
    if (!model) {
        // The window and the frames keep the window's background throughout.
        view.backColor = game::WindowBack;
        // Frames get a border and the window none.
        view.border = view.kind == Kind::Frame;
        return view;
    }
    view.caption = model->Caption;
    view.foreColor = model->ForeColor;
    view.backColor = model->BackColor;
    view.fontSize = model->FontSize;
    view.bold = model->FontBold;
    view.visible = model->Visible;
    view.enabled = model->Enabled;
    switch (view.kind) {
        case Kind::NameTile:
        case Kind::Slot:
        case Kind::Picture:
            view.border = true;
            break;
        case Kind::Label:
            // Label7 alone is bordered, opaque and top-left aligned; every other label is
            // transparent and centred.
            view.border = control.name == ControlName::Label7;
            view.transparent = !view.border;
            if (view.border) view.alignment = Alignment::TopLeft;
            break;
        default:
            break;
    }
    return view;
}

}  // namespace

Snapshot snapshotOf(const game::Form17& form, const Geometry& geometry, const Pointer& pointer) {
    Snapshot shot;
    const std::vector<Placement>& layout = geometry.layout();
    // One more than the layout for the window's own row.
    shot.controls.reserve(layout.size() + 1);
    shot.controls.push_back(
        viewOf(form, {ControlName::Form}, {ControlName::Form}, geometry.client()));
    // The geometry's rows follow the layout's, so each control's place is found by index.
    for (std::size_t i = 0; i < layout.size(); ++i)
        shot.controls.push_back(
            viewOf(form, layout[i].control, layout[i].container, geometry.inContainerAt(i)));
    // With no button pressed every view keeps its default false.
    if (const auto pressed = pointer.pressedButton()) {
        for (ControlView& view : shot.controls)
            view.pressed = view.control == *pressed;
    }
    shot.dragged = pointer.dragged();
    // Without a drag or any known position, or over no control, the cursor stays the arrow.
    if (shot.dragged) {
        shot.pointerCursor = dragIconOf(*shot.dragged);
    } else if (const auto at = pointer.position()) {
        if (const auto under = geometry.controlAt(form, *at))
            shot.pointerCursor = cursorOver(form, *under);
    }
    return shot;
}

}  // namespace play
