// The pointer shapes of the game window: the images under ui/images and which control
// shows which.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QPoint>
#include <QStringView>
#include <optional>

#include "game/board.h"
#include "ui/control_ref.h"

namespace ui {

// The hot spot stored in a .cur file's first directory entry; Qt's reader drops it.
std::optional<QPoint> cursorHotSpot(const QByteArray& curFile);

// The hot spot to hand QCursor for an image of the given device pixel ratio on the named
// platform, from the hot spot in device-independent pixels. Qt's X11 plugin (6.4, as
// measured under Xvfb) passes QCursor::hotSpot() on to the X server as it stands, so there
// it is given in the image's own pixels; elsewhere it stays in device-independent pixels.
QPoint platformHotSpot(QPoint hotSpot, qreal imageRatio, QStringView platformName);

// A cursor from a .cur file, with the file's hot spot.
QCursor loadCursor(const QString& path);
// A cursor from an .ico file, held at its centre.
QCursor loadIconCursor(const QString& path);

// The cursors for a screen of a given device pixel ratio: the images under ui/images, or
// their twice-resolution variants from a ratio of 2 up (see wantsDoubleResolution).
struct Cursors {
    explicit Cursors(qreal devicePixelRatio = 1);
    static qreal imageRatioFor(qreal devicePixelRatio);

    qreal imageRatio;  // 1, or 2 for the twice-resolution images

    QCursor button;
    QCursor tile;
    QCursor tileDrag;
    QCursor slotDrag;

    // What the pointer shows over a control; nullptr means the container's arrow.
    const QCursor* over(ControlRef control, const game::Control* model) const;
    const QCursor& dragging(ControlRef tile) const;
};

}  // namespace ui
