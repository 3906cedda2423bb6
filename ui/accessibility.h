// What assistive technology reads out for the window's controls: names and descriptions
// that follow the game's model, and roles for the window's own kinds of widget.
#pragma once

#include <QString>

#include "game/board.h"
#include "ui/control_ref.h"

namespace ui {

struct AccessibleText {
    QString name;
    QString description;
};

// Name tiles read their book name, or "空き" once the name has left; slots their book name,
// or their number while empty, described by their number and, once scored, whether the
// book is right; labels and buttons their caption, each CR LF a line break; the picture
// what it shows; the frames the tiles they hold.
AccessibleText accessibleTextOf(const game::Form17& form, ControlRef control);

// Labels and tiles are static text, the picture a graphic, the frames groupings; push
// buttons keep Qt's own button interface. Call before the first widget is created.
void installAccessibleRoles();

}  // namespace ui
