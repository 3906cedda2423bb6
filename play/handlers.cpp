/*
 * Turns a front end's pointer moves, drops and clicks on a control into calls of the matching
 * Form17 entry points. Each function switches on the control's name, and array elements pass along
 * their index. dropTile checks the drop target and the dragged tile before it hands the drop to
 * deliverDrop.
 */
#include "play/handlers.h"

namespace play {

namespace {

std::int16_t indexOf(ControlRef control) {
    // The array entry points take the element index as std::int16_t.
    return static_cast<std::int16_t>(control.index);
}

}  // namespace

void deliverMove(game::Form17& form, ControlRef control) {
    switch (control.name) {
        case ControlName::Form:
            return form.Form_MouseMove();
        case ControlName::Frame1:
            return form.Frame1_MouseMove();
        case ControlName::Frame2:
            return form.Frame2_MouseMove();
        case ControlName::Label1:
            return form.Label1_MouseMove(indexOf(control));
        case ControlName::Label2:
            return form.Label2_MouseMove(indexOf(control));
        case ControlName::Label4:
            return form.Label4_MouseMove();
        case ControlName::Label7:
            return form.Label7_MouseMove();
        default:
            // Label3, Label5, Label6, Image1 and the push buttons land here.
            return;  // no entry point: the move ends here
    }
}

void deliverDrop(game::Form17& form, ControlRef target, game::Control& source) {
    // At most one of these two matches; a drop on any other control is ignored.
    if (target.name == ControlName::Label1) form.Label1_DragDrop(indexOf(target), source);
    if (target.name == ControlName::Label2) form.Label2_DragDrop(indexOf(target), source);
}

void dropTile(game::Form17& form, std::optional<ControlRef> target, ControlRef source) {
    game::Control* model = modelOf(form, source);
    // Returns silently in four cases: no target (let go over nothing), a target that is not a
    // tile, a source with no model, or a source hidden since it was picked up.
    if (!target || !isTile(*target) || !model || !model->Visible) return;
    deliverDrop(form, *target, *model);
}

void deliverClick(game::Form17& form, ControlRef button) {
    switch (button.name) {
        case ControlName::Command1:
            return form.Command1_Click();
        case ControlName::Command2:
            return form.Command2_Click();
        case ControlName::Command3:
            return form.Command3_Click();
        case ControlName::Command4:
            return form.Command4_Click();
        case ControlName::Command5:
            return form.Command5_Click();
        case ControlName::Command6:
            return form.Command6_Click();
        case ControlName::Command7:
            return form.Command7_Click();
        case ControlName::Command8:
            return form.Command8_Click();
        default:
            // Any other control does nothing. Whether a button is shown and enabled is not checked
            // here; that is left to the caller, for example through takesClick.
            return;
    }
}

}  // namespace play
