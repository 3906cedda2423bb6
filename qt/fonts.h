// The one face the game's controls use, and its substitute on Linux.
#pragma once

#include <QFont>

#include <QString>

#include "game/board.h"
#include "play/snapshot.h"

namespace qt {

// Maps "ＭＳ ゴシック" and "MS Gothic" to IPAGothic, which has the same metrics; without
// it fontconfig would pick a Latin face for the digits and a taller line.
void installFontSubstitutes();

// A control's font at the given logical dpi, in whole pixels so that text stays crisp.
QFont controlFont(double points, bool bold, double dpi);
inline QFont controlFont(const game::Control& control, double dpi) {
    return controlFont(control.FontSize, control.FontBold, dpi);
}

// The look a label or button draws, with its caption and font as Qt takes them, made again
// only when the look changes them.
struct DrawnLook {
    play::ControlView look;
    QString caption;
    QFont font;
    bool taken = false;  // whether a look has been taken yet

    // Takes the next look; false, leaving everything as it is, where it looks the same as
    // the one taken before and so needs no repaint.
    bool take(const play::ControlView& next, double dpi);
};

}  // namespace qt
