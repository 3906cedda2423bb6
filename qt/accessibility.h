// What assistive technology reads out for the window's controls: the board's roles, names
// and descriptions handed to Qt's accessibility.
#pragma once

#include <QWidget>

#include "play/accessible.h"

namespace qt {

// A widget that stands for one of the board's controls, with the role the board gives it.
class AccessibleControl {
public:
    explicit AccessibleControl(play::Role role) : role_(role) {}
    virtual ~AccessibleControl() = default;
    play::Role accessibleRole() const { return role_; }

private:
    play::Role role_;
};

// Labels and tiles are static text, the picture a graphic, the frames groupings, each as
// its AccessibleControl says; push buttons and the window keep Qt's own interfaces. Call
// before the first widget is made.
void installAccessibleRoles();
// Passes name and description on where they changed: each setting reaches the screen
// reader as an event.
void setAccessibleText(QWidget& widget, const play::AccessibleText& text);

}  // namespace qt
