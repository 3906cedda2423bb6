// What assistive technology reads out for the window's controls: the board's roles, names
// and descriptions handed to Qt's accessibility.
#pragma once

#include <QWidget>

#include "play/accessible.h"

namespace ui {

// Labels and tiles are static text, the picture a graphic, the frames groupings; push
// buttons and the window keep Qt's own interfaces. Call before the first widget is made.
void installAccessibleRoles();
// Gives a widget its role; before anything asks for its interface.
void setAccessibleRole(QWidget& widget, play::Role role);
// Passes name and description on where they changed: each setting reaches the screen
// reader as an event.
void setAccessibleText(QWidget& widget, const play::AccessibleText& text);

}  // namespace ui
