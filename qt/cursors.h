// The pointer shapes of the game window, as Qt cursors for a screen of a given device
// pixel ratio.
#pragma once

#include <QCursor>

#include "play/snapshot.h"

namespace qt {

// The images under images/, or their twice-resolution variants from a ratio of 2 up
// (see wantsDoubleResolution).
struct Cursors {
    explicit Cursors(qreal devicePixelRatio = 1);
    static qreal imageRatioFor(qreal devicePixelRatio);

    qreal imageRatio;  // 1, or 2 for the twice-resolution images

    QCursor button;
    QCursor tile;
    QCursor tileDrag;
    QCursor slotDrag;

    // The game's own cursors; nullptr for the ordinary arrow, which the widgets leave to
    // their container.
    const QCursor* of(play::Cursor cursor) const;
};

}  // namespace qt
