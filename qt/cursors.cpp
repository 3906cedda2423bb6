/*
 * Loads the game's four cursor files at twice resolution when wantsDoubleResolution says so, and
 * maps the board's cursor kinds to them.
 */
#include "qt/cursors.h"

#include "qt/images.h"

namespace qt {

// Comparing this result with imageRatio tells a window whether a new screen needs the cursors
// reloaded.
qreal Cursors::imageRatioFor(qreal devicePixelRatio) {
    return wantsDoubleResolution(devicePixelRatio) ? 2 : 1;
}

Cursors::Cursors(qreal devicePixelRatio)
    : imageRatio(imageRatioFor(devicePixelRatio)),
      button(fileCursor("button_cursor.cur", imageRatio == 2)),
      tile(fileCursor("tile_cursor.cur", imageRatio == 2)),
      tileDrag(fileCursor("tile_drag_icon.ico", imageRatio == 2)),
      slotDrag(fileCursor("slot_drag_icon.ico", imageRatio == 2)) {}

const QCursor* Cursors::of(play::Cursor cursor) const {
    switch (cursor) {
        case play::Cursor::ButtonHand:
            return &button;
        case play::Cursor::TileHand:
            return &tile;
        case play::Cursor::TileDrag:
            return &tileDrag;
        case play::Cursor::SlotDrag:
            return &slotDrag;
        // The arrow returns nullptr so the widget's cursor stays unset.
        case play::Cursor::Arrow:
            break;
    }
    return nullptr;
}

}  // namespace qt
