/*
 * Maps each ControlRef to what it is, to the game model's control behind it, and to whether it
 * takes a click. kindOf and takesClick both rest on isButton, which relies on the order of
 * ControlName. The const modelOf reuses the non-const one, so the two always agree on which names
 * have a model.
 */
#include "play/control_ref.h"

namespace play {

Kind kindOf(ControlRef ref) {
    switch (ref.name) {
        case ControlName::Form:
            return Kind::Window;
        case ControlName::Frame1:
        case ControlName::Frame2:
            return Kind::Frame;
        case ControlName::Label1:
            return Kind::NameTile;
        case ControlName::Label2:
            return Kind::Slot;
        case ControlName::Image1:
            return Kind::Picture;
        default:
            // Label3 to Label7 and Command1 to Command8 all fall here; isButton sorts the buttons
            // from the plain labels.
            return isButton(ref) ? Kind::Button : Kind::Label;
    }
}

bool isTile(ControlRef ref) {
    return ref.name == ControlName::Label1 || ref.name == ControlName::Label2;
}

bool isButton(ControlRef ref) {
    // Relies on the enumerator order: Command1 to Command8 are declared one after the other, so a
    // name inserted between them would count as a button too.
    return ref.name >= ControlName::Command1 && ref.name <= ControlName::Command8;
}

game::Control* modelOf(game::Form17& form, ControlRef ref) {
    switch (ref.name) {
        case ControlName::Form:
        case ControlName::Frame1:
        case ControlName::Frame2:
            return nullptr;
        case ControlName::Label1:
            return &form.Label1.at(ref.index);
        case ControlName::Label2:
            return &form.Label2.at(ref.index);
        case ControlName::Label3:
            return &form.Label3;
        case ControlName::Label4:
            return &form.Label4;
        case ControlName::Label5:
            return &form.Label5;
        case ControlName::Label6:
            return &form.Label6;
        case ControlName::Label7:
            return &form.Label7;
        case ControlName::Image1:
            return &form.Image1;
        case ControlName::Command1:
            return &form.Command1;
        case ControlName::Command2:
            return &form.Command2;
        case ControlName::Command3:
            return &form.Command3;
        case ControlName::Command4:
            return &form.Command4;
        case ControlName::Command5:
            return &form.Command5;
        case ControlName::Command6:
            return &form.Command6;
        case ControlName::Command7:
            return &form.Command7;
        case ControlName::Command8:
            return &form.Command8;
    }
    // Every enumerator returns in the switch, so this is reached only with a value outside them,
    // such as one made by a cast.
    return nullptr;
}

const game::Control* modelOf(const game::Form17& form, ControlRef ref) {
    // The non-const overload only takes addresses and writes nothing to the form, and the pointer
    // goes back as a pointer to const.
    return modelOf(const_cast<game::Form17&>(form), ref);
}

bool takesClick(const game::Form17& form, ControlRef ref) {
    const game::Control* model = modelOf(form, ref);
    // isButton comes first, so labels, the picture, the window and the frames never count. A
    // button whose model is hidden or disabled is also refused; for example, a hidden Command3
    // gives false.
    return isButton(ref) && model && model->Visible && model->Enabled;
}

}  // namespace play
