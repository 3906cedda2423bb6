// The pointer shapes of the game window: the images under ui/images and which control
// shows which.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QPoint>
#include <optional>

#include "game/board.h"
#include "ui/control_ref.h"

namespace ui {

// The hot spot stored in a .cur file's first directory entry; Qt's reader drops it.
std::optional<QPoint> cursorHotSpot(const QByteArray& curFile);

// A cursor from a .cur file, with the file's hot spot.
QCursor loadCursor(const QString& path);
// A cursor from an .ico file, held at its centre.
QCursor loadIconCursor(const QString& path);

struct Cursors {
    Cursors();

    QCursor button;
    QCursor tile;
    QCursor tileDrag;
    QCursor slotDrag;

    // What the pointer shows over a control; nullptr means the container's arrow.
    const QCursor* over(ControlRef control, const game::Control* model) const;
    const QCursor& dragging(ControlRef tile) const;
};

}  // namespace ui
